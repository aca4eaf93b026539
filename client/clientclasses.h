#pragma once

namespace velkor {

// Registers the client's archivable classes (the session), so that session
// files can be read. The program and the tests call it once at start-up.
void RegisterClientClasses();

}  // namespace velkor
