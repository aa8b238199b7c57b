#pragma once
// The 32-byte header of an SQLite write-ahead log, checked before the database is
// opened: SQLite treats a log whose header fails as empty and overwrites it, which
// would silently drop whatever it held. Format: magic, version, page size, checkpoint
// sequence, two salts, then two checksums over the first 24 bytes.
#include <string_view>

namespace engine {

// False for a header that is short, has the wrong magic, version or page size, or
// whose checksum does not match. An empty log (zero bytes) has no header to check
// and is not passed here.
bool WalHeaderIsSound(std::string_view header);

}  // namespace engine
