#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "core/platform/sinks.h"

namespace testing_support {

// Stands in for the user at every message box while it lives: it answers
// from a queue and records what each box showed. Without a queued answer an
// OK box is answered Ok and a question Cancel. Restores the outlet it
// replaced when it ends. Safe to call from any thread.
class MessageBoxScript {
 public:
  struct Shown {
    std::string strText;
    MessageButtons buttons;
    MessageIcon icon;
  };

  MessageBoxScript() {
    m_previous =
        SetMessageBoxSink([this](const std::string& strText, MessageButtons buttons,
                                 MessageIcon icon) { return Answer(strText, buttons, icon); });
  }
  ~MessageBoxScript() { SetMessageBoxSink(std::move(m_previous)); }
  MessageBoxScript(const MessageBoxScript&) = delete;
  MessageBoxScript& operator=(const MessageBoxScript&) = delete;

  // The answer to the next box.
  void Queue(MessageAnswer answer) {
    const std::lock_guard lock(m_mutex);
    m_answers.push_back(answer);
  }
  std::vector<Shown> GetShown() const {
    const std::lock_guard lock(m_mutex);
    return m_shown;
  }
  std::vector<std::string> GetTexts() const {
    const std::lock_guard lock(m_mutex);
    std::vector<std::string> texts;
    for (const Shown& shown : m_shown) {
      texts.push_back(shown.strText);
    }
    return texts;
  }

 private:
  MessageAnswer Answer(const std::string& strText, MessageButtons buttons, MessageIcon icon) {
    const std::lock_guard lock(m_mutex);
    m_shown.push_back({strText, buttons, icon});
    if (m_answers.empty()) {
      return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    }
    const MessageAnswer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
  }

  mutable std::mutex m_mutex;
  std::deque<MessageAnswer> m_answers;
  std::vector<Shown> m_shown;
  MessageBoxSink m_previous;
};

}  // namespace testing_support
