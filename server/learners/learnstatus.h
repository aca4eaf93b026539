#pragma once

namespace velkor_server {

// How a learning run ended.
enum class LearnStatus { Done, Cancelled, Failed };

}  // namespace velkor_server
