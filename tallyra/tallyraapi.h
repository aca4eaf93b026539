#pragma once

// Marks what the tallyra library exports: its one interface class.
#ifdef TALLYRA_BUILDING
#define TALLYRA_API __attribute__((visibility("default")))
#else
#define TALLYRA_API
#endif
