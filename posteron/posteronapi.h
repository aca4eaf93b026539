#pragma once

// Marks what the posteron library exports: its one interface class.
#ifdef POSTERON_BUILDING
#define POSTERON_API __attribute__((visibility("default")))
#else
#define POSTERON_API
#endif
