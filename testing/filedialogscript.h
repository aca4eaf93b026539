#pragma once

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gui/platform/filedialog.h"

namespace testing_support {

// Stands in for the user at every file dialog while it lives: answers from a
// queue (nothing queued, or a queued nullopt, is Cancel) and records each
// request. Restores the script it replaced when it ends.
class FileDialogScriptScope {
 public:
  FileDialogScriptScope() {
    m_previous = SetFileDialogScript([this](const FileDialogRequest& request) {
      m_requests.push_back(request);
      if (m_answers.empty()) {
        return std::optional<std::string>();
      }
      std::optional<std::string> answer = std::move(m_answers.front());
      m_answers.pop_front();
      return answer;
    });
  }
  ~FileDialogScriptScope() { SetFileDialogScript(std::move(m_previous)); }
  FileDialogScriptScope(const FileDialogScriptScope&) = delete;
  FileDialogScriptScope& operator=(const FileDialogScriptScope&) = delete;

  void Queue(std::optional<std::string> answer) { m_answers.push_back(std::move(answer)); }
  const std::vector<FileDialogRequest>& GetRequests() const { return m_requests; }

 private:
  std::deque<std::optional<std::string>> m_answers;
  std::vector<FileDialogRequest> m_requests;
  FileDialogScript m_previous;
};

}  // namespace testing_support
