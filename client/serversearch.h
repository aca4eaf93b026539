#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <istream>
#include <string>
#include <vector>

namespace velkor {

// Looks for machines of the local network on which the mining server
// answers. The candidates come from a host source, by default the machines
// the kernel has recently talked to (its neighbour table) and those of the
// hosts file. Each is resolved to its first IPv4 address and probed as the
// connection's Probe does it: a connection to the server's port that, once
// made, sends the probe message. The search runs on the calling thread and
// keeps to a time limit.
class CServerSearch {
 public:
  using HostSource = std::function<std::vector<std::string>()>;
  using Log = std::function<void(const std::string& strLine)>;

  static constexpr size_t kMaxCandidates = 64;
  static constexpr std::chrono::milliseconds kProbeTimeout{300};
  static constexpr std::chrono::milliseconds kTimeLimit{10000};

  // The host source gives names or dotted addresses; only the first
  // kMaxCandidates are considered.
  explicit CServerSearch(HostSource source = &DefaultHosts);

  // For tests: the time limit of the whole search.
  void SetTimeLimit(std::chrono::milliseconds limit) { m_timeLimit = limit; }

  // Probes every candidate once per address and returns the addresses on
  // which the server answered, in the order probed. Each probe logs
  // "Find the application on %s\r\n" or "Cannot find the application on
  // %s\r\n"; a name that does not resolve in time is skipped without a line,
  // and candidates left when the time is up are not probed.
  std::vector<std::string> Run(const Log& log) const;

  // The addresses of the neighbour table's complete entries, then the IPv4
  // addresses of the hosts file, each once.
  static std::vector<std::string> DefaultHosts();
  // The addresses of the complete entries of a table laid out as
  // /proc/net/arp (a heading line, then address, hardware type, flags, ...).
  static std::vector<std::string> ReadNeighbourTable(std::istream& table);
  // The IPv4 addresses that lines of a hosts file start with.
  static std::vector<std::string> ReadHostsFile(std::istream& hosts);

 private:
  HostSource m_source;
  std::chrono::milliseconds m_timeLimit = kTimeLimit;
};

}  // namespace velkor
