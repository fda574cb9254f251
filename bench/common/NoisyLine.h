#pragma once

#include "CableSwitch.h"

#include <benchmark/benchmark.h>

#include <cstdint>

// What a poll benchmark's line does to the exchanges, and the window
// commands given on it; 0: nothing.
struct NoisyLine {
    int loseOneIn = 0;    // requests lost
    int flipOneIn = 0;    // replies with one bit flipped
    int commandEvery = 0; // cycles between window commands

    bool Noisy() const { return loseOneIn || flipOneIn; }
    // From now on, on cable.
    void Start(CableSwitch& cable) const
    {
        cable.LoseOneIn(loseOneIn);
        cable.SpoilReplies(0, flipOneIn);
    }
    // Whether a command is given after cycle number cycle.
    bool CommandAfter(uint64_t cycle) const { return commandEvery && cycle % uint64_t(commandEvery) == 0; }
    // What the line spoiled, and of the commands given, how many the unit
    // carried out and how many it confirmed.
    void Report(benchmark::State& state, const CableSwitch& cable, int commands, int carried, int confirmed) const
    {
        if (loseOneIn)
            state.counters["lost"] = cable.NoiseLost();
        if (flipOneIn)
            state.counters["flipped"] = cable.RepliesFlipped();
        if (commandEvery) {
            state.counters["commands"] = commands;
            state.counters["carried"] = carried;
            state.counters["confirmed"] = confirmed;
        }
    }
};
