#pragma once

class QObject;

// Private window messages between windows of the program. A message names the
// receiver's slot (or Q_INVOKABLE function) that handles it, a function
// without parameters named as the message's handler ("OnSessionModified").

// Posts the message: the handler runs once the current event is done, after
// the messages posted before it; a message to a receiver destroyed meanwhile
// is dropped. Returns false when the receiver has no such handler.
bool PostCall(QObject* pReceiver, const char* pszHandler);
// Sends the message: the handler runs now, before SendCall returns. Returns
// false when the receiver has no such handler.
bool SendCall(QObject* pReceiver, const char* pszHandler);
