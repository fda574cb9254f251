#pragma once

// The readings of one current transformer. IThd is a fraction (0.05 = 5 %).
struct CtReadings {
    float IRms = 0;
    float ICrestFactor = 0;
    float IThd = 0;
    float Watts = 0;
    float VoltAmps = 0;
    float PowerFactor = 0;
};
