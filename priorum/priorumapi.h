#pragma once

// Marks what the priorum library exports: its one interface class.
#ifdef PRIORUM_BUILDING
#define PRIORUM_API __attribute__((visibility("default")))
#else
#define PRIORUM_API
#endif
