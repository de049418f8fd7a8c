#pragma once
// Energy calibration E = A + B*x + C*x*x (E in keV, x the channel).
namespace sim {

struct Calibration {
    float a = 0.0f, b = 0.5f, c = 0.0f;
};

// Energy of channel i, (C*i + B)*i + A in 32-bit reals.
inline float channel_energy(const Calibration& cal, int channel) {
    const float x = static_cast<float>(channel);
    return (cal.c * x + cal.b) * x + cal.a;
}

}  // namespace sim
