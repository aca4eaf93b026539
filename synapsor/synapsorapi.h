#pragma once

// Marks what the synapsor library exports: its one interface class.
#ifdef SYNAPSOR_BUILDING
#define SYNAPSOR_API __attribute__((visibility("default")))
#else
#define SYNAPSOR_API
#endif
