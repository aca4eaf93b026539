#pragma once

// Marks what the implicor library exports: its one interface class.
#ifdef IMPLICOR_BUILDING
#define IMPLICOR_API __attribute__((visibility("default")))
#else
#define IMPLICOR_API
#endif
