#pragma once

// Marks what the synaptra library exports: its one interface class.
#ifdef SYNAPTRA_BUILDING
#define SYNAPTRA_API __attribute__((visibility("default")))
#else
#define SYNAPTRA_API
#endif
