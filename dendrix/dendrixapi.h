#pragma once

// Marks what the dendrix library exports: its one interface class.
#ifdef DENDRIX_BUILDING
#define DENDRIX_API __attribute__((visibility("default")))
#else
#define DENDRIX_API
#endif
