// Where the localized message files are looked up: ZOR_MESSAGE_DIR, one folder per language,
// each holding "ZOR-errors.err".
#pragma once

namespace zor::messages {

// The directory holding the language folders.
const char* MessageDirectory() noexcept;

// Replaces the directory for the rest of the process; NULL goes back to ZOR_MESSAGE_DIR. The
// text is not copied and must stay valid until it is replaced. Tests point the lookup at a
// scratch directory with it.
void SetMessageDirectory(const char* directory) noexcept;

}  // namespace zor::messages
