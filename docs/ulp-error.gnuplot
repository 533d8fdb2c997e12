# SPDX-License-Identifier: MIT
# Error of tgammaf and of the platform's own tgammaf, in binary32 ulps, round to nearest.
# gnuplot docs/ulp-error.gnuplot  (data from: tgammaf-verify --plot data/ulp-error-nearest.dat)
set terminal pngcairo size 1000,420
set output "docs/ulp-error.png"
set xlabel "x"
set ylabel "error (binary32 ulps)"
set key top left
set yrange [0:*]
plot "data/ulp-error-nearest.dat" using 1:3 with points pt 7 ps 0.12 lc rgb "#d62728" title "platform tgammaf", \
     "data/ulp-error-nearest.dat" using 1:2 with points pt 7 ps 0.12 lc rgb "#1f77b4" title "this tgammaf"
