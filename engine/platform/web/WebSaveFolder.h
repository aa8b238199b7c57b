#pragma once
// The folder saved progress lives in on the web: an IndexedDB-backed mount (IDBFS).
// The page's file system lives in memory; IndexedDB holds a copy of this folder that
// is loaded once at start and written back by Flush. A flush is asynchronous: one
// asked for while another runs starts when that one ends, so the last state always
// reaches IndexedDB. A flush that fails (a quota error, an aborted transaction, one
// that never ends) is retried later, with longer waits, until one succeeds.
//
// Copying the whole folder takes a few hundred milliseconds, so each flush first puts
// every saved key in localStorage at once (a synchronous write): a page closed before
// IndexedDB has the copy finds its progress there on the next start.
//
// Failures reach the store's SaveFailure (the ready screen's tip) once a store is
// bound. Emscripten only; every call on the main thread.
#include <functional>
#include <string>

namespace engine {

class WebSaveFolder {
  public:
    static constexpr const char* kPath = "/saves";

    // Mounts the folder and loads its saved copy (with the quick copy's keys written
    // over it), then calls `ready` (from a later event of the page) with true, or with
    // false when IndexedDB cannot be used (private browsing, no quota, an open that
    // never answers): the folder then stays in memory and is never written back.
    static void Open(std::function<void(bool persistent)> ready);
    // Writes the bound store's keys to the quick copy and the folder to IndexedDB.
    // Does nothing when Open reported no IndexedDB, or once another tab has taken
    // the game over (the page's Module.savesStopped).
    static void Flush();
};

}  // namespace engine
