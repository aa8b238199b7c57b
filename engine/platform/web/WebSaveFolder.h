#pragma once
// The folder saved progress lives in on the web: an IndexedDB-backed mount (IDBFS).
// The page's file system lives in memory; IndexedDB holds a copy of this folder that
// is loaded once at start and written back by Flush. A flush is asynchronous: one
// asked for while another runs starts when that one ends, so the last state always
// reaches IndexedDB. Emscripten only; every call on the main thread.
#include <functional>
#include <string>

namespace engine {

class WebSaveFolder {
  public:
    static constexpr const char* kPath = "/saves";

    // Mounts the folder and loads its saved copy, then calls `ready` (from a later
    // event of the page) with true, or with false after one error line when IndexedDB
    // cannot be used (private browsing, no quota): the folder then stays in memory.
    static void Open(std::function<void(bool persistent)> ready);
    // Writes the folder to IndexedDB. Does nothing when Open reported no IndexedDB.
    static void Flush();
};

}  // namespace engine
