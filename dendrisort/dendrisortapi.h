#pragma once

// Marks what the dendrisort library exports: its one interface class.
#ifdef DENDRISORT_BUILDING
#define DENDRISORT_API __attribute__((visibility("default")))
#else
#define DENDRISORT_API
#endif
