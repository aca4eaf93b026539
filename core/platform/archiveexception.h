#pragma once

#include <string>

#include "core/platform/exception.h"

// Thrown when an archive cannot be written or read: premature end, a bad
// class, schema or object index, or bytes that break a model's invariants.
class CArchiveException : public CException {
 public:
  enum Cause {
    genericException,  // the bytes break an invariant; the reason says which
    endOfFile,         // the archive ends before the object does
    badIndex,          // an object or class index that was never written
    badClass,          // an unknown class, or not the class requested
    badSchema,         // a class record with another schema than the class's
    tooLarge,          // a count or length beyond what can still be read
  };

  CArchiveException(Cause cause, const std::string& strReason);

  Cause m_cause;
};
