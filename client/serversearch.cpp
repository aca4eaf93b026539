/*
 * Implements the server search. Run takes the candidates from the host source and turns each into
 * one canonical dotted IPv4 address. It then probes each distinct address with its own connection
 * object until a single deadline passes. Names are resolved through a local event loop so the
 * window keeps repainting, while literal addresses skip the lookup. DefaultHosts builds the
 * candidate list from the kernel's neighbour table and the hosts file using the two static
 * parsers, which take streams so tests can feed them text.
 */
#include "client/serversearch.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QHostInfo>
#include <QTimer>
#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>

#include "client/client.h"
#include "gui/platform/qttext.h"

namespace velkor {

namespace {

constexpr unsigned kCompleteEntry = 0x2;  // the neighbour table's "complete" flag
constexpr char kNeighbourTable[] = "/proc/net/arp";
constexpr char kHostsFile[] = "/etc/hosts";

// The dotted form of an IPv4 address (also of one mapped into IPv6).
std::optional<std::string> DottedIPv4(const QHostAddress& address) {
  bool bIPv4 = false;
  const quint32 nAddress = address.toIPv4Address(&bIPv4);
  if (!bIPv4) {
    return std::nullopt;
  }
  return FromQString(QHostAddress(nAddress).toString());
}

// Accepts only text that is an IPv4 address as written, so an IPv6 entry such as ::1 is dropped;
// the result is in DottedIPv4's spelling.
std::optional<std::string> ParseIPv4(const std::string& strText) {
  QHostAddress address;
  if (!address.setAddress(ToQString(strText)) ||
      address.protocol() != QAbstractSocket::IPv4Protocol) {
    return std::nullopt;
  }
  return DottedIPv4(address);
}

// The first IPv4 address of a name or dotted address. A name is looked up
// while the GUI goes on painting, until the deadline at the latest.
std::optional<std::string> Resolve(const std::string& strHost, const QDeadlineTimer& deadline) {
  QHostAddress address;
  // A literal address needs no lookup, so it is used even after the deadline has passed.
  if (address.setAddress(ToQString(strHost))) {
    return DottedIPv4(address);
  }
  if (deadline.hasExpired()) {
    return std::nullopt;
  }
  // The lookup answers through the callback, and the loop runs until either the callback or the
  // timer quits it. User input is left out so no click or key can start other work while the
  // search waits.
  QEventLoop loop;
  std::optional<QHostInfo> found;
  const int nLookup = QHostInfo::lookupHost(ToQString(strHost), &loop, [&](const QHostInfo& info) {
    found = info;
    loop.quit();
  });
  QTimer::singleShot(deadline.remainingTime(), &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  // No answer means the timer ended the wait, so the lookup still pending is aborted.
  if (!found) {
    QHostInfo::abortHostLookup(nLookup);
    return std::nullopt;
  }
  // Only the first IPv4 answer is used; a name with IPv6 addresses alone gives none.
  for (const QHostAddress& candidate : found->addresses()) {
    if (auto dotted = DottedIPv4(candidate)) {
      return dotted;
    }
  }
  return std::nullopt;
}

// A hexadecimal field of the neighbour table ("0x2"); 0 when it is none.
unsigned ParseFlags(std::string_view text) {
  // For example, "0x6" is read as 6, whose 0x2 bit marks the entry complete. Empty or non-hex text
  // gives 0, which reads as incomplete.
  if (text.starts_with("0x")) {
    text.remove_prefix(2);
  }
  unsigned nFlags = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), nFlags, 16);
  return result.ec == std::errc() ? nFlags : 0;
}

// Keeps only the first appearance of an item, so the list stays in order of first sight.
void AddOnce(std::vector<std::string>& list, const std::string& strItem) {
  if (std::find(list.begin(), list.end(), strItem) == list.end()) {
    list.push_back(strItem);
  }
}

}  // namespace

CServerSearch::CServerSearch(HostSource source) : m_source(std::move(source)) {}

std::vector<std::string> CServerSearch::Run(const Log& log) const {
  // One deadline covers lookups and probes alike for the whole run.
  const QDeadlineTimer deadline(m_timeLimit);
  std::vector<std::string> candidates = m_source();
  // Keeps at most the first kMaxCandidates; a shorter list is left as it is.
  candidates.resize(std::min(candidates.size(), kMaxCandidates));

  std::vector<std::string> probed;
  std::vector<std::string> found;
  for (const std::string& strHost : candidates) {
    const std::optional<std::string> address = Resolve(strHost, deadline);
    if (!address || std::find(probed.begin(), probed.end(), *address) != probed.end()) {
      continue;
    }
    // Checked after resolving, because a literal address resolves even with no time left; once
    // time is up, nothing more is probed.
    const std::chrono::milliseconds remaining(deadline.remainingTime());
    if (remaining.count() <= 0) {
      break;
    }
    probed.push_back(*address);
    CClient probe;
    // Each probe waits at most kProbeTimeout, or less if less time remains: with 120 ms left, it
    // gets 120.
    if (probe.Probe(*address, static_cast<int>(std::min(kProbeTimeout, remaining).count()))) {
      found.push_back(*address);
      log("Find the application on " + *address + "\r\n");
    } else {
      log("Cannot find the application on " + *address + "\r\n");
    }
  }
  return found;
}

std::vector<std::string> CServerSearch::DefaultHosts() {
  std::vector<std::string> hosts;
  // A file that cannot be opened gives a failed stream, which the readers treat as empty.
  std::ifstream table(kNeighbourTable);
  for (const std::string& strAddress : ReadNeighbourTable(table)) {
    AddOnce(hosts, strAddress);
  }
  std::ifstream hostsFile(kHostsFile);
  for (const std::string& strAddress : ReadHostsFile(hostsFile)) {
    AddOnce(hosts, strAddress);
  }
  return hosts;
}

std::vector<std::string> CServerSearch::ReadNeighbourTable(std::istream& table) {
  std::vector<std::string> addresses;
  std::string strLine;
  std::getline(table, strLine);  // the heading
  while (std::getline(table, strLine)) {
    std::istringstream fields(strLine);
    std::string strAddress;
    std::string strType;
    std::string strFlags;
    // Missing fields stay empty, so a short or garbled line fails the address or flag test and is
    // dropped.
    fields >> strAddress >> strType >> strFlags;
    const std::optional<std::string> address = ParseIPv4(strAddress);
    if (address && (ParseFlags(strFlags) & kCompleteEntry) != 0) {
      addresses.push_back(*address);
    }
  }
  return addresses;
}

std::vector<std::string> CServerSearch::ReadHostsFile(std::istream& hosts) {
  std::vector<std::string> addresses;
  std::string strLine;
  while (std::getline(hosts, strLine)) {
    // Everything from # on is a comment. A line starting with # leaves nothing to read, so
    // strAddress stays empty and is rejected.
    std::istringstream fields(strLine.substr(0, strLine.find('#')));
    std::string strAddress;
    fields >> strAddress;
    if (const std::optional<std::string> address = ParseIPv4(strAddress)) {
      addresses.push_back(*address);
    }
  }
  return addresses;
}

}  // namespace velkor
