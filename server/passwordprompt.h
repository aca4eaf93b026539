#pragma once

#include <string>

namespace velkor_server {

// Reads a new password from the standard input. On a terminal it asks twice
// with echo off; otherwise it takes the first line. False with a reason when
// there is none, it is empty or the two entries differ.
class CPasswordPrompt {
 public:
  static bool Read(std::string& strPassword, std::string& strError);
};

}  // namespace velkor_server
