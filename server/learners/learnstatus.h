#pragma once

namespace velkor_server {

enum class LearnStatus { Done, Cancelled, Failed };

}  // namespace velkor_server
