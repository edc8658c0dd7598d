/*
 * Checks a gridding request and writes the interpolated surface at the XOUT by YOUT grid nodes
 * into SUR. SurfGrid checks the counts, null arrays and an estimated storage bound, then runs
 * SurfGridWork and turns an allocation failure into error 9. SurfGridWork checks the leading
 * dimension, increasing and finite inputs, rescales by powers of two when ChooseScaling asks for
 * it, and builds one bucket grid shared with SurfaceWork. It then calls ClosestNeighbourPairs,
 * triangulates, and calls Finish, in that order. Claimed nodes are scaled back and checked to be
 * finite before any of them is written.
 */
#include "SurfGrid.h"

#include <cmath>
#include <new>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "BucketGrid.h"
#include "DataRange.h"
#include "SharedWork.h"
#include "Triangulation.h"

namespace meshinterp {
namespace {

// Posts every count error that applies instead of stopping at the first; callers check
// PendingClass afterwards. NDATA must be at least 4.
void CheckCounts(ErrorFacility& errors, const GridRequest& r) {
  if (r.ndata <= 3) {
    errors.StoreInteger(1, r.ndata);
    errors.Post(ErrorClass::Terminal, 1,
                "The number of data points must be at least 4 while NDATA = %(I1) is given.");
  }
  if (r.nxout < 1) {
    errors.StoreInteger(1, r.nxout);
    errors.Post(ErrorClass::Terminal, 2,
                "The number of elements in XOUT must be greater than zero while NXOUT = %(I1) is given.");
  }
  if (r.nyout < 1) {
    errors.StoreInteger(1, r.nyout);
    errors.Post(ErrorClass::Terminal, 3,
                "The number of elements in YOUT must be greater than zero while NYOUT = %(I1) is given.");
  }
}

// Checks 6 and 7: the first place where the coordinates do not increase.
bool CheckIncreasing(ErrorFacility& errors, const double* values, int count, const char* name, int code) {
  // Equal neighbours also count as not increasing. For XOUT = {0, 2, 2} the loop stops at i = 1
  // and reports XOUT(2) = 2 and XOUT(3) = 2, using 1-based positions.
  for (int i = 0; i + 1 < count; ++i) {
    if (values[i + 1] <= values[i]) {
      errors.StoreInteger(1, i + 1);
      errors.StoreInteger(2, i + 2);
      errors.StoreReal(1, values[i]);
      errors.StoreReal(2, values[i + 1]);
      const std::string message = std::string("The elements in ") + name + " must be increasing, while " + name +
                                  "(%(I1)) = %(D1) and " + name + "(%(I2)) = %(D2) are given.";
      errors.Post(ErrorClass::Fatal, code, message);
      return false;
    }
  }
  return true;
}

// Coordinates that are not finite numbers would make the geometric tests
// meaningless and are refused before any work.
bool CheckFinite(ErrorFacility& errors, const GridRequest& r) {
  // Only the first non-finite entry is reported, checked in this order: point coordinates, values,
  // XOUT, YOUT. The lambda returns false so that callers can return its result directly.
  auto refuse = [&](const std::string& element, double value) {
    errors.StoreText(1, element);
    errors.StoreReal(1, value);
    errors.Post(ErrorClass::Terminal, 10, "The coordinates must be finite numbers, while %(L1) = %(D1) is given.");
    return false;
  };
  for (int k = 0; k < r.ndata; ++k) {
    if (!std::isfinite(r.xdata[k])) return refuse("XYDATA(" + std::to_string(k + 1) + ",1)", r.xdata[k]);
    if (!std::isfinite(r.ydata[k])) return refuse("XYDATA(" + std::to_string(k + 1) + ",2)", r.ydata[k]);
  }
  for (int k = 0; k < r.ndata; ++k) {
    if (std::isfinite(r.fdata[k])) continue;
    errors.StoreInteger(1, k + 1);
    errors.StoreReal(1, r.fdata[k]);
    errors.Post(ErrorClass::Terminal, 10, "The values must be finite numbers, while FDATA(%(I1)) = %(D1) is given.");
    return false;
  }
  for (int i = 0; i < r.nxout; ++i) {
    if (!std::isfinite(r.xout[i])) return refuse("XOUT(" + std::to_string(i + 1) + ")", r.xout[i]);
  }
  for (int j = 0; j < r.nyout; ++j) {
    if (!std::isfinite(r.yout[j])) return refuse("YOUT(" + std::to_string(j + 1) + ")", r.yout[j]);
  }
  return true;
}

// The values multiplied by 2^exponent, or the values themselves for 0.
struct ScaledCopy {
  // Scaling by a power of two changes only the exponent. For exponent 0 no copy is made and values
  // views the source directly.
  ScaledCopy(std::span<const double> source, int exponent) : values(source) {
    if (exponent == 0) return;
    storage.resize(source.size());
    for (std::size_t k = 0; k < source.size(); ++k) storage[k] = std::ldexp(source[k], exponent);
    values = storage;
  }
  std::vector<double> storage;
  std::span<const double> values;
};

// Routine SURFGRID_WORK.
void SurfGridWork(ErrorFacility& errors, const GridRequest& r, double* sur, std::int64_t ldsur) {
  RoutineScope scope(errors, "SURFGRID_WORK");
  CheckCounts(errors, r);
  // Row j of SUR starts at j * LDSUR, so rows of NXOUT values would overlap if LDSUR were smaller.
  if (ldsur < r.nxout) {
    errors.StoreInteger(1, r.nxout);
    errors.StoreInteger(2, ldsur);
    errors.Post(ErrorClass::Terminal, 4,
                "The leading dimension of SUR must be at least as big as the number of elements in XOUT, while "
                "LDSUR = %(I2) and NXOUT = %(I1) are given.");
  }
  // Stops on any error from the counts or the leading dimension. The later checks each return at
  // their first failure.
  if (errors.PendingClass() != ErrorClass::None) return;
  if (!CheckIncreasing(errors, r.xout, r.nxout, "XOUT", 6)) return;
  if (!CheckIncreasing(errors, r.yout, r.nyout, "YOUT", 7)) return;
  if (!CheckFinite(errors, r)) return;

  const std::size_t n = static_cast<std::size_t>(r.ndata);
  const std::span<const double> xdata(r.xdata, n), ydata(r.ydata, n), fdata(r.fdata, n);
  const std::span<const double> xout(r.xout, static_cast<std::size_t>(r.nxout));
  const std::span<const double> yout(r.yout, static_cast<std::size_t>(r.nyout));
  std::vector<Point> given(n);
  for (std::size_t k = 0; k < n; ++k) given[k] = {xdata[k], ydata[k]};

  // The steps work on rescaled copies only when the data lie outside the
  // ordinary range.
  const DataScaling scaling = ChooseScaling(xdata, ydata, fdata);
  const int ce = scaling.coordinateExponent;
  const int fe = scaling.valueExponent;
  // Negated exponents divide by 2^exponent; the surface is multiplied back further down. The grid
  // coordinates use the same exponent as the points, so that evaluation happens on the points'
  // scale.
  const ScaledCopy values(fdata, -fe);
  const ScaledCopy gridX(xout, -ce);
  const ScaledCopy gridY(yout, -ce);
  std::vector<Point> scaledPoints;
  if (ce != 0) {
    scaledPoints.resize(n);
    for (std::size_t k = 0; k < n; ++k) scaledPoints[k] = {std::ldexp(given[k].x, -ce), std::ldexp(given[k].y, -ce)};
  }
  // The unscaled points in given are kept, so that error reports and the extent check show the
  // caller's coordinates.
  const std::span<const Point> points = ce != 0 ? std::span<const Point>(scaledPoints) : std::span<const Point>(given);

  // One grid of the points for the closest pair and both threads'
  // neighbour searches; it outlives the second thread.
  const BucketGrid grid(points, kSearchPointsPerBucket);
  // Declared after grid, so it is destroyed first and grid outlives it, as SurfaceWork requires.
  // Each early return below leaves the joining of the second thread to its destructor.
  SurfaceWork work(points, values.values, xout.size() * yout.size(), grid);
  const NeighbourPairs neighbours = work.ClosestNeighbourPairs();
  const Triangulation triangulation = Triangulate(points, errors, given, &grid, &neighbours);
  if (errors.PendingClass() != ErrorClass::None || triangulation.triangles.empty()) return;
  // After the triangulation, so that points on one line keep their report.
  if (!CheckExtentRatio(errors, given)) return;

  // The surface goes to SUR only when every value is a finite number.
  NodeAssignment assignment;
  std::vector<double> surface;
  // Finish stores the surface at node i + j * NXOUT. Nodes whose assignment is kUnclaimed are
  // skipped in both loops below, and their entries in SUR are left as they were.
  work.Finish(triangulation, gridX.values, gridY.values, assignment, surface);
  // A separate first pass means SUR is written only when every claimed value is finite. With NXOUT
  // = 3, a bad value at node 7 reports XOUT(7 % 3 + 1) = XOUT(2) and YOUT(7 / 3 + 1) = YOUT(3).
  for (std::size_t node = 0; node < surface.size(); ++node) {
    if (assignment.region[node] == NodeAssignment::kUnclaimed) continue;
    if (fe != 0) surface[node] = std::ldexp(surface[node], fe);
    if (std::isfinite(surface[node])) continue;
    errors.StoreInteger(1, static_cast<long long>(node % xout.size()) + 1);
    errors.StoreInteger(2, static_cast<long long>(node / xout.size()) + 1);
    PostBeyondResolution(errors, "the surface at (XOUT(%(I1)), YOUT(%(I2))) is not a finite number");
    return;
  }
  for (std::size_t node = 0; node < surface.size(); ++node) {
    if (assignment.region[node] == NodeAssignment::kUnclaimed) continue;
    // With NXOUT = 3 and LDSUR = 5, node 7 (i = 1, j = 2) goes to SUR[2 * 5 + 1] = SUR[11].
    sur[static_cast<std::int64_t>(node / xout.size()) * ldsur + static_cast<std::int64_t>(node % xout.size())] =
        surface[node];
  }
}

}  // namespace

// Computed in double so that large counts cannot overflow an integer product. For example, 1000
// points on a 100 by 100 grid give 400000 + 400000 = 800000 bytes.
double WorkBytes(std::int32_t ndata, std::int32_t nxout, std::int32_t nyout) {
  // Points, triangles, corner lists, border, order, derivatives and search
  // structures per point; region, flag, free-list, claim (16 bytes) and
  // scratch value entries per node.
  return 400.0 * ndata + 40.0 * static_cast<double>(nxout) * static_cast<double>(nyout);
}

// Posts error 12 for each null array instead of stopping at the first, and returns whether any was
// missing.
bool RefuseMissingArrays(ErrorFacility& errors, const GridRequest& r, const double* sur) {
  const std::pair<const void*, const char*> arrays[] = {{r.xdata, "XDATA"}, {r.ydata, "YDATA"}, {r.fdata, "FDATA"},
                                                        {r.xout, "XOUT"},   {r.yout, "YOUT"},   {sur, "SUR"}};
  bool missing = false;
  for (const auto& [array, name] : arrays) {
    if (array != nullptr) continue;
    errors.StoreText(1, name);
    errors.Post(ErrorClass::Terminal, 12, "The array %(L1) must be given, while a null pointer is given.");
    missing = true;
  }
  return missing;
}

void SurfGrid(ErrorFacility& errors, const GridRequest& r, double* sur, std::int64_t ldsur) {
  RoutineScope scope(errors, "SURFGRID");
  CheckCounts(errors, r);
  if (errors.PendingClass() != ErrorClass::None) return;
  if (RefuseMissingArrays(errors, r, sur)) return;
  auto refuseStorage = [&] {
    errors.StoreInteger(1, r.ndata);
    errors.StoreInteger(2, r.nxout);
    errors.StoreInteger(3, r.nyout);
    errors.Post(ErrorClass::Terminal, 9,
                "The required storage cannot be allocated based on NDATA = %(I1), NXOUT = %(I2), and NYOUT = "
                "%(I3).");
  };
  // The estimate is checked before any allocation. An allocation that still fails inside the work
  // is caught below and reported with the same error 9.
  if (WorkBytes(r.ndata, r.nxout, r.nyout) > kMaxWorkBytes) {
    refuseStorage();
    return;
  }
  try {
    SurfGridWork(errors, r, sur, ldsur);
  } catch (const std::bad_alloc&) {
    refuseStorage();
  }
}

}  // namespace meshinterp
