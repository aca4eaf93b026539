#pragma once

// Shows the busy cursor over every window of the program while it lives.
// Nested ones stack: the cursor comes back when the outermost one ends.
class CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
};
