#pragma once

#include <cstdint>

// The code in the header of every wire message: what the message is.
enum MessageCode : int32_t {
  // Client to server.
  kLogin = 1,
  kLearnTree = 2,
  kLearnNetwork = 3,
  kLearnBayes = 4,
  kLearnRules = 5,
  kProbe = 555,
  kCancel = 666,
  kGoodbye = 1000,
  // Server to client.
  kShutdown = 0,
  kStopped = 777,
  kLoginResult = 1001,
  kTreeLearned = 1002,
  kNetworkLearned = 1003,
  kBayesLearned = 1004,
  kRulesLearned = 1005,
};
