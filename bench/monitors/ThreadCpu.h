#pragma once

#include <cstdint>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <map>
#include <pthread.h>
#include <string>
#include <sys/types.h>
#include <unistd.h>

// CPU time of this process and of its threads, in milliseconds. The
// process clock counts threads that ended too; a thread's own clock is read
// through its pthread handle, any thread's (by id) from the kernel's
// scheduler statistics, which count in nanoseconds as the clocks do.
namespace ThreadCpu {

inline double ClockMs(clockid_t clock)
{
    timespec t{};
    if (clock_gettime(clock, &t) != 0)
        return 0;
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

inline double ProcessMs() { return ClockMs(CLOCK_PROCESS_CPUTIME_ID); }

inline double CallingThreadMs() { return ClockMs(CLOCK_THREAD_CPUTIME_ID); }

inline double ThreadMs(pthread_t thread)
{
    clockid_t clock;
    if (pthread_getcpuclockid(thread, &clock) != 0)
        return 0;
    return ClockMs(clock);
}

inline pid_t CallingTid() { return pid_t(gettid()); }

struct Thread {
    std::string name;
    double cpuMs = 0;
    // Times the thread gave up the CPU: each wake-up costs a switch back.
    uint64_t switches = 0;
};

// Every thread of the process now, by id.
inline std::map<pid_t, Thread> Threads()
{
    std::map<pid_t, Thread> threads;
    DIR* dir = opendir("/proc/self/task");
    if (!dir)
        return threads;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        const std::string task = std::string("/proc/self/task/") + entry->d_name;
        std::ifstream stat(task + "/schedstat");
        uint64_t onCpuNs = 0;
        if (!(stat >> onCpuNs))
            continue;
        Thread thread;
        thread.cpuMs = double(onCpuNs) / 1e6;
        std::ifstream comm(task + "/comm");
        std::getline(comm, thread.name);
        std::ifstream status(task + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                thread.switches += std::stoull(line.substr(line.find(':') + 1));
        threads[pid_t(std::stol(entry->d_name))] = thread;
    }
    closedir(dir);
    return threads;
}

// Renames a thread of this process (shown by ps, top and perf).
inline void Name(pid_t tid, const std::string& name)
{
    std::ofstream comm("/proc/self/task/" + std::to_string(tid) + "/comm");
    comm << name.substr(0, 15);
}

} // namespace ThreadCpu
