#pragma once

#include <functional>
#include <string>

// The three outlets through which the core reports: message boxes, the debug
// trace and failed assertions. Each is a replaceable function; the defaults
// write to stderr (the trace only in debug builds). Programs install windows, tests install
// scripts. All are safe to call from any thread.

enum class MessageButtons { Ok, YesNoCancel };
enum class MessageIcon { None, Information, Exclamation, Stop, Question };
enum class MessageAnswer { Ok, Yes, No, Cancel };

using MessageBoxSink =
    std::function<MessageAnswer(const std::string& strText, MessageButtons, MessageIcon)>;
using TraceSink = std::function<void(const std::string& strText)>;
using AssertSink = std::function<void(const char* pszFile, int nLine, const char* pszExpression)>;

// Shows a message; returns the answer (the default answers Ok, or Cancel when
// it is asked a question).
MessageAnswer ShowMessage(const std::string& strText, MessageButtons buttons = MessageButtons::Ok,
                          MessageIcon icon = MessageIcon::None);
void Trace(const std::string& strText);
// Reports a failed assertion; the default prints it and aborts.
void AssertFailed(const char* pszFile, int nLine, const char* pszExpression);

// Each setter returns the sink it replaces; an empty function restores the default.
MessageBoxSink SetMessageBoxSink(MessageBoxSink sink);
TraceSink SetTraceSink(TraceSink sink);
AssertSink SetAssertSink(AssertSink sink);

#ifdef NDEBUG
#define VASSERT(expr) ((void)0)
#else
#define VASSERT(expr) ((expr) ? (void)0 : AssertFailed(__FILE__, __LINE__, #expr))
#endif
