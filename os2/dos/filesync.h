// Making written files durable: the data file is only moved into place once its new
// generation is on disk, and the directory entry of a rename is flushed too.
#pragma once

#include <cstdio>

namespace os2 {

// Hands the stream's buffered data to the system and waits until it is on disk.
bool SyncStream(std::FILE* file);
// Flushes the directory holding `path`, so that a rename into it survives a power loss.
bool SyncDirectoryOf(const char* path);

}  // namespace os2
