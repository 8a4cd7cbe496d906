# What the noise benchmarks share, sourced by them with $work set to their working folder.

# The clean scene at 600 x 400 scaled up ten times without smoothing, in 16 bits
# ($work/clean.tif), and it with three seeded noise bands of sigma 3000 ($work/noisy.tif):
# make_noisy_scene SAMPLE_SCRIPT
make_noisy_scene() {
  python3 "$1" "$work/scene.tif" 600 400 0 1
  vips resize "$work/scene.tif" "$work/big.v" 10 --kernel nearest
  vips linear "$work/big.v" "$work/big16.v" 257 0
  vips cast "$work/big16.v" "$work/clean.v" ushort
  vips copy "$work/clean.v" "$work/clean.tif" --interpretation rgb16
  local noise=() seed
  for seed in 11 12 13; do
    vips gaussnoise "$work/n$seed.v" 6000 4000 --mean 0 --sigma 3000 --seed $seed
    noise+=("$work/n$seed.v")
  done
  vips bandjoin "${noise[*]}" "$work/noise.v"
  vips add "$work/clean.v" "$work/noise.v" "$work/sum.v"
  vips cast "$work/sum.v" "$work/noisy.v" ushort
  vips copy "$work/noisy.v" "$work/noisy.tif" --interpretation rgb16
  vips crop "$work/noisy.tif" "$work/cal-noisy.tif" 2500 1500 1000 1000
  vips crop "$work/clean.tif" "$work/cal-clean.tif" 2500 1500 1000 1000
}

# PSNR of a 16-bit image against a reference of the same size: psnr IMAGE REFERENCE
psnr() {
  vips subtract "$1" "$2" "$work/d.v"
  vips multiply "$work/d.v" "$work/d.v" "$work/sq.v"
  local mse
  mse=$(vips avg "$work/sq.v")
  echo "10 * l(65535 ^ 2 / $mse) / l(10)" | bc -l
}

# OpenCV's non-local means strength with the best PSNR on the calibration crop, in $bestH:
# calibrate_nlmeans NLMEANS_PROGRAM
calibrate_nlmeans() {
  bestH=0
  local bestPsnr=0 h p
  for h in 4 6 8 10 13 16 20; do
    "$1" "$work/cal-noisy.tif" "$work/cal-out.tif" "$h"
    p=$(psnr "$work/cal-out.tif" "$work/cal-clean.tif")
    if (($(echo "$p > $bestPsnr" | bc -l))); then bestH=$h bestPsnr=$p; fi
  done
}

# The median of the numbers on standard input.
median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
