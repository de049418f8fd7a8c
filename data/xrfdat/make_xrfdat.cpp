// Writes XRFDAT.BNF, the X-ray line table of the elements 1 to 92, from
// xraylib's line energies: per element ten little-endian 32-bit integers, the
// symbol code 1000 * first letter + second letter (a blank for one-letter
// symbols), then K-alpha1, K-alpha2, K-beta1, K-beta2, L-alpha1, L-alpha2,
// L-beta1, L-beta2, L-gamma1 in eV; 0 where xraylib knows no such line.
#include <xraylib.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

constexpr int kElementCount = 92;
constexpr std::array<int, 9> kLines = {KA1_LINE, KA2_LINE, KB1_LINE, KB2_LINE, LA1_LINE,
                                       LA2_LINE, LB1_LINE, LB2_LINE, LG1_LINE};

std::int32_t symbol_code(int z) {
    xrl_error* error = nullptr;
    char* symbol = AtomicNumberToSymbol(z, &error);
    if (error != nullptr) xrl_error_free(error);
    std::int32_t code = 0;
    if (symbol != nullptr) {
        const std::string text(symbol);
        xrlFree(symbol);
        if (!text.empty()) {
            const int second = text.size() > 1 ? static_cast<unsigned char>(text[1]) : ' ';
            code = 1000 * static_cast<unsigned char>(text[0]) + second;
        }
    }
    return code;
}

std::int32_t line_energy_ev(int z, int line) {
    xrl_error* error = nullptr;
    const double kev = LineEnergy(z, line, &error);
    if (error != nullptr) {
        xrl_error_free(error);
        return 0;
    }
    if (!(kev > 0.0)) return 0;
    return static_cast<std::int32_t>(std::lround(kev * 1000.0));
}

void put_little_endian(std::ofstream& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    const char bytes[4] = {static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF),
                           static_cast<char>((bits >> 16) & 0xFF), static_cast<char>((bits >> 24) & 0xFF)};
    out.write(bytes, 4);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_xrfdat OUTPUT\n";
        return 2;
    }
    const std::filesystem::path target = argv[1];
    // Written beside the target and renamed, so a failed run never leaves half a table.
    const std::filesystem::path scratch = target.string() + ".tmp";
    {
        std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
        if (!out) {
            std::cerr << "make_xrfdat: cannot write " << scratch << "\n";
            return 1;
        }
        for (int z = 1; z <= kElementCount; ++z) {
            put_little_endian(out, symbol_code(z));
            for (int line : kLines) put_little_endian(out, line_energy_ev(z, line));
        }
        if (!out.flush()) {
            std::cerr << "make_xrfdat: cannot write " << scratch << "\n";
            return 1;
        }
    }
    std::error_code error;
    std::filesystem::rename(scratch, target, error);
    if (error) {
        std::cerr << "make_xrfdat: cannot create " << target << ": " << error.message() << "\n";
        return 1;
    }
    return 0;
}
