#pragma once

#include "priorum/cancelevent.h"

// What the caller of the trainer hands to a training run: the event by which
// another of its threads cancels the run. The trainer only reads it.
struct CThreadParam {
  CCancelEvent m_hCancel;
};
