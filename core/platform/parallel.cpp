#include "core/platform/parallel.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

std::atomic<size_t> s_nFixedThreads{0};

// The CPUs in the calling thread's affinity mask; 0 when it cannot be read.
size_t AffinityCpus() {
  for (size_t nSets = 1;; nSets *= 2) {
    std::vector<cpu_set_t> sets(nSets);
    const size_t nBytes = nSets * sizeof(cpu_set_t);
    if (sched_getaffinity(0, nBytes, sets.data()) == 0) {
      return static_cast<size_t>(CPU_COUNT_S(nBytes, sets.data()));
    }
    if (errno != EINVAL || nSets >= 1024) {
      return 0;  // EINVAL: the kernel knows of more CPUs than the sets hold
    }
  }
}

std::string FirstLine(const std::string& strPath) {
  std::ifstream in(strPath);
  std::string strLine;
  std::getline(in, strLine);
  return strLine;
}

// Where a control group hierarchy is mounted, and the path of this process's
// group in it.
struct CGroupDir {
  std::string strMount;
  std::string strGroup;
};

// The directory of the process's group in each hierarchy that carries CPU
// quotas: the unified one ("0::/path") and, on machines that still mount the
// older ones, the one of the "cpu" controller.
std::vector<CGroupDir> CpuGroupDirs() {
  std::vector<std::pair<std::string, std::string>> groups;  // controllers, path
  std::ifstream cgroup("/proc/self/cgroup");
  for (std::string strLine; std::getline(cgroup, strLine);) {
    const size_t nFirst = strLine.find(':');
    const size_t nSecond = strLine.find(':', nFirst + 1);
    if (nFirst != std::string::npos && nSecond != std::string::npos) {
      groups.emplace_back(strLine.substr(nFirst + 1, nSecond - nFirst - 1),
                          strLine.substr(nSecond + 1));
    }
  }
  std::vector<CGroupDir> dirs;
  std::ifstream mounts("/proc/self/mountinfo");
  for (std::string strLine; std::getline(mounts, strLine);) {
    // id parent device root mount-point options [optional fields] - type source super-options
    std::istringstream fields(strLine);
    std::string strId, strParent, strDevice, strRoot, strMount, strField;
    fields >> strId >> strParent >> strDevice >> strRoot >> strMount;
    while (fields >> strField && strField != "-") {
      // the optional fields end at the dash
    }
    std::string strType, strSource, strOptions;
    fields >> strType >> strSource >> strOptions;
    const bool bUnified = strType == "cgroup2";
    const bool bCpu =
        strType == "cgroup" && ("," + strOptions + ",").find(",cpu,") != std::string::npos;
    for (const auto& [strControllers, strPath] : groups) {
      const bool bMatch =
          bUnified ? strControllers.empty()
                   : bCpu && ("," + strControllers + ",").find(",cpu,") != std::string::npos;
      if (bMatch && strPath.starts_with(strRoot)) {
        const std::string strBelow = strRoot == "/" ? strPath : strPath.substr(strRoot.size());
        dirs.push_back({strMount, strBelow});
      }
    }
  }
  return dirs;
}

// The "cpu.max" text of a group directory, from the older hierarchy's two
// files where it has no such file.
std::string CpuMaxText(const std::string& strDir) {
  std::string strText = FirstLine(strDir + "/cpu.max");
  if (!strText.empty()) {
    return strText;
  }
  const std::string strQuota = FirstLine(strDir + "/cpu.cfs_quota_us");
  const std::string strPeriod = FirstLine(strDir + "/cpu.cfs_period_us");
  if (strQuota.empty() || strPeriod.empty()) {
    return {};
  }
  return (strQuota.starts_with('-') ? std::string("max") : strQuota) + " " + strPeriod;
}

// The smallest quota of the process's groups and the groups above them.
std::optional<size_t> QuotaThreads() {
  std::optional<size_t> nThreads;
  for (const CGroupDir& dir : CpuGroupDirs()) {
    for (std::string strGroup = dir.strGroup;;) {
      const std::optional<size_t> nQuota = CpuQuotaThreads(CpuMaxText(dir.strMount + strGroup));
      if (nQuota && (!nThreads || *nQuota < *nThreads)) {
        nThreads = nQuota;
      }
      const size_t nSlash = strGroup.find_last_of('/');
      if (strGroup.empty() || strGroup == "/" || nSlash == std::string::npos) {
        break;
      }
      strGroup.erase(std::max<size_t>(nSlash, 1));
    }
  }
  return nThreads;
}

bool ParseCount(std::string_view text, uint64_t& n) {
  const auto [pEnd, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  return error == std::errc() && pEnd == text.data() + text.size();
}

}  // namespace

size_t ParallelThreads() {
  if (const size_t nFixed = s_nFixedThreads.load()) {
    return nFixed;
  }
  size_t nCpus = AffinityCpus();
  if (nCpus == 0) {
    nCpus = std::max(1u, std::thread::hardware_concurrency());
  }
  const std::optional<size_t> nQuota = QuotaThreads();
  return std::max<size_t>(nQuota ? std::min(nCpus, *nQuota) : nCpus, 1);
}

void SetParallelThreads(size_t nThreads) {
  s_nFixedThreads = nThreads;
}

std::optional<size_t> CpuQuotaThreads(std::string_view cpuMax) {
  while (!cpuMax.empty() && (cpuMax.back() == '\n' || cpuMax.back() == ' ')) {
    cpuMax.remove_suffix(1);
  }
  const size_t nBlank = cpuMax.find(' ');
  uint64_t nQuota = 0;
  uint64_t nPeriod = 0;
  if (nBlank == std::string_view::npos || !ParseCount(cpuMax.substr(0, nBlank), nQuota) ||
      !ParseCount(cpuMax.substr(nBlank + 1), nPeriod) || nPeriod == 0) {
    return std::nullopt;
  }
  return static_cast<size_t>(std::max<uint64_t>(nQuota / nPeriod + (nQuota % nPeriod != 0), 1));
}

void RunParallel(size_t nTasks, const std::function<void(size_t)>& task, size_t nThreads) {
  std::vector<std::exception_ptr> errors(nTasks);
  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t i = next++; i < nTasks; i = next++) {
      try {
        task(i);
      } catch (...) {
        errors[i] = std::current_exception();
      }
    }
  };
  std::vector<std::thread> helpers;
  const size_t nHelpers = std::min(nTasks, std::max<size_t>(nThreads, 1)) - (nTasks > 0 ? 1 : 0);
  try {
    for (size_t t = 0; t < nHelpers; ++t) {
      helpers.emplace_back(work);
    }
  } catch (const std::system_error&) {
    // Fewer threads than asked for: the ones running and this one do the work.
  }
  work();
  for (std::thread& helper : helpers) {
    helper.join();
  }
  for (const std::exception_ptr& error : errors) {
    if (error) {
      std::rethrow_exception(error);
    }
  }
}
