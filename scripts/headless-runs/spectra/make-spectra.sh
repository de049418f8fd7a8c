#!/bin/sh
# Writes the fixture spectra of the recorded headless runs (plain layout, CR LF):
# Gaussian lines at evaluated gamma energies on a falling continuum, no noise,
# so the files are the same on every machine.
#   CO60.DAT   1024 channels, 1000 keV + 0.5 keV/channel: Co-60 1173.228, 1332.492
#   EU152.DAT  2048 channels, 0.75 keV/channel: Eu-152 121.78, 244.70, 344.28, 778.90,
#              964.08, 1112.08, 1408.01 and Cs-137 661.66
#   CS137.DAT  1024 channels, 1.0 keV/channel: Cs-137 661.66 with the Ba K X-rays 32.19, 36.4
set -eu
cd "$(dirname "$0")"

spectrum() {  # name nch a b fwhm "energy:area ..."
    awk -v nch="$2" -v a="$3" -v b="$4" -v fwhm="$5" -v lines="$6" 'BEGIN {
        n = split(lines, item, " ")
        for (i = 1; i <= n; ++i) { split(item[i], f, ":"); energy[i] = f[1]; area[i] = f[2] }
        sigma = fwhm / 2.354820045 / b
        printf "%d %.1f\r\n%.1f %.2f 0.0\r\n", nch, fwhm, a, b
        for (ch = 1; ch <= nch; ++ch) {
            e = a + b * ch
            value = 40 + 400 * exp(-e / 300.0)
            for (i = 1; i <= n; ++i) {
                z = (ch - (energy[i] - a) / b) / sigma
                if (z > -8 && z < 8) value += area[i] * exp(-0.5 * z * z) / (sigma * 2.506628275)
            }
            printf "%d%s", int(value + 0.5), (ch % 10 == 0 ? "\r\n" : " ")
        }
        printf "\r\n"
    }' > "$1"
}

spectrum CO60.DAT 1024 1000.0 0.5 1.9 "1173.228:20000 1332.492:18000"
spectrum EU152.DAT 2048 0.0 0.75 1.8 "121.78:60000 244.70:12000 344.28:30000 661.66:9000 778.90:8000 964.08:7000 1112.08:6000 1408.01:7500"
spectrum CS137.DAT 1024 0.0 1.0 2.2 "32.19:3000 36.40:800 661.66:25000"

# BADCOUNT.DAT: a plain file whose third count is no number (the load fails on line 3).
printf '20 1.9\r\n1000.0 0.50 0.0\r\n12 14 1x 13 12 11 12 13 14 12\r\n12 14 13 13 12 11 12 13 14 12\r\n' > BADCOUNT.DAT
