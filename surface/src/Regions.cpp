#include "Regions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

namespace meshinterp {
namespace {

double Dot(double ax, double ay, double bx, double by) { return ax * bx + ay * by; }

struct SegmentEnds {
  Point p1, p2, p3;  // start, end, end of the next segment
};

SegmentEnds EndsOf(std::span<const Point> points, const Triangulation& triangulation, int segment) {
  const auto& border = triangulation.border;
  const BorderSegment& s = border[segment];
  const BorderSegment& next = border[(segment + 1) % border.size()];
  return {points[s.start], points[s.end], points[next.end]};
}

// Per grid row of a band, the next node at or after a column that no
// region has taken yet (union-find with path halving), so that taken nodes
// are skipped fast.
class FreeNodes {
 public:
  // One entry past the last column per row; the sizes are counted in
  // size_t so that they hold for any int column count.
  FreeNodes(int columns, int firstRow, int rows)
      : firstRow_(firstRow),
        stride_(static_cast<std::size_t>(columns) + 1),
        next_(stride_ * static_cast<std::size_t>(rows)) {
    for (int j = 0; j < rows; ++j) {
      for (std::size_t i = 0; i < stride_; ++i) next_[Index(static_cast<int>(i), firstRow + j)] = static_cast<int>(i);
    }
  }
  int Find(int i, int j) {
    while (next_[Index(i, j)] != i) {
      const int up = next_[Index(i, j)];
      next_[Index(i, j)] = next_[Index(up, j)];
      i = next_[Index(i, j)];
    }
    return i;
  }
  void Take(int i, int j) { next_[Index(i, j)] = i + 1; }

 private:
  std::size_t Index(int i, int j) const { return static_cast<std::size_t>(j - firstRow_) * stride_ + i; }
  int firstRow_;
  std::size_t stride_;
  std::vector<int> next_;
};

// The first index whose value is not `before` v, for increasing values:
// found from the index that v would have in equal steps, with a few steps
// to either side, else by bisection; the same index either way.
template <class Before>
int FirstNotBefore(std::span<const double> values, double v, Before before) {
  constexpr int kSteps = 3;
  const int n = static_cast<int>(values.size());
  const double span = values[n - 1] - values[0];
  const double at = span > 0 ? (v - values[0]) / span * (n - 1) : 0;
  int k = at >= 0 ? (at < n - 1 ? static_cast<int>(at) : n - 1) : 0;
  if (before(values[k], v)) {
    for (int step = 0; step < kSteps; ++step) {
      if (++k == n || !before(values[k], v)) return k;
    }
    return static_cast<int>(std::partition_point(values.begin() + k, values.end(),
                                                 [&](double x) { return before(x, v); }) -
                            values.begin());
  }
  for (int step = 0; step < kSteps; ++step) {
    if (k == 0 || before(values[k - 1], v)) return k;
    --k;
  }
  return static_cast<int>(
      std::partition_point(values.begin(), values.begin() + k, [&](double x) { return before(x, v); }) -
      values.begin());
}

// First index with values[i] >= lo and one past the last with values[i] <= hi.
std::pair<int, int> RunWithin(std::span<const double> values, double lo, double hi) {
  return {FirstNotBefore(values, lo, [](double x, double v) { return x < v; }),
          FirstNotBefore(values, hi, [](double x, double v) { return x <= v; })};
}

}  // namespace

RegionBox BoxOfRegion(std::span<const Point> points, const Triangulation& triangulation, int region,
                      const RegionBox& grid) {
  const int triangleCount = static_cast<int>(triangulation.triangles.size());
  if (region < triangleCount) {
    const TriangleVertices& t = triangulation.triangles[region];
    const Point& a = points[t[0]];
    const Point& b = points[t[1]];
    const Point& c = points[t[2]];
    return {std::min({a.x, b.x, c.x}), std::max({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}),
            std::max({a.y, b.y, c.y})};
  }
  const int segment = (region - triangleCount) / 2;
  const SegmentEnds e = EndsOf(points, triangulation, segment);
  RegionBox box = grid;
  if ((region - triangleCount) % 2 == 0) {
    const Point& p1 = e.p1;
    const Point& p2 = e.p2;
    if (p2.y >= p1.y) box.xmin = std::min(p1.x, p2.x);
    if (p2.y <= p1.y) box.xmax = std::max(p1.x, p2.x);
    if (p2.x <= p1.x) box.ymin = std::min(p1.y, p2.y);
    if (p2.x >= p1.x) box.ymax = std::max(p1.y, p2.y);
  } else {
    const Point& p1 = e.p1;
    const Point& p2 = e.p2;
    const Point& p3 = e.p3;
    if (p3.y >= p2.y && p2.y >= p1.y) box.xmin = p2.x;
    if (p3.y <= p2.y && p2.y <= p1.y) box.xmax = p2.x;
    if (p3.x <= p2.x && p2.x <= p1.x) box.ymin = p2.y;
    if (p3.x >= p2.x && p2.x >= p1.x) box.ymax = p2.y;
  }
  return box;
}

namespace {

// A region's corners for its membership tests: a triangle's vertices, a
// strip's segment (p1, p2), or a wedge's corner p2 between p1 and p3.
enum class RegionKind { Triangle, Strip, Wedge };
struct RegionShape {
  RegionKind kind;
  Point p1, p2, p3;
};

RegionShape ShapeOf(std::span<const Point> points, const Triangulation& triangulation, int region) {
  const int triangleCount = static_cast<int>(triangulation.triangles.size());
  if (region < triangleCount) {
    const TriangleVertices& t = triangulation.triangles[region];
    return {RegionKind::Triangle, points[t[0]], points[t[1]], points[t[2]]};
  }
  const SegmentEnds e = EndsOf(points, triangulation, (region - triangleCount) / 2);
  return {(region - triangleCount) % 2 == 0 ? RegionKind::Strip : RegionKind::Wedge, e.p1, e.p2, e.p3};
}

// The region's tests at node g: test k (0 to TestCount - 1) has value
// Value(k, g), which passes when it is >= 0 (or <= 0 where AtMost(k)); the
// node lies in the closed region when every test passes, on its boundary
// when some value is 0 besides.
int TestCount(const RegionShape& r) { return r.kind == RegionKind::Wedge ? 2 : 3; }
bool AtMost(const RegionShape& r, int k) { return r.kind != RegionKind::Triangle && (r.kind == RegionKind::Wedge || k == 0); }
double Value(const RegionShape& r, int k, const Point& g) {
  switch (r.kind) {
    case RegionKind::Triangle:
      return k == 0 ? Side(r.p1, r.p2, g) : k == 1 ? Side(r.p2, r.p3, g) : Side(r.p3, r.p1, g);
    case RegionKind::Strip:
      if (k == 0) return Side(r.p1, r.p2, g);
      if (k == 1) return Dot(r.p2.x - r.p1.x, r.p2.y - r.p1.y, g.x - r.p1.x, g.y - r.p1.y);
      return Dot(r.p1.x - r.p2.x, r.p1.y - r.p2.y, g.x - r.p2.x, g.y - r.p2.y);
    case RegionKind::Wedge:
      if (k == 0) return Dot(r.p1.x - r.p2.x, r.p1.y - r.p2.y, g.x - r.p2.x, g.y - r.p2.y);
      return Dot(r.p3.x - r.p2.x, r.p3.y - r.p2.y, g.x - r.p2.x, g.y - r.p2.y);
  }
  return 0;
}
bool Passes(const RegionShape& r, int k, const Point& g) {
  const double v = Value(r, k, g);
  return AtMost(r, k) ? v <= 0 : v >= 0;
}

Membership TestShape(const RegionShape& r, const Point& g) {
  // Every value of the kind at once (the same expressions as Value).
  double values[3];
  int count = 3;
  switch (r.kind) {
    case RegionKind::Triangle:
      values[0] = Side(r.p1, r.p2, g);
      values[1] = Side(r.p2, r.p3, g);
      values[2] = Side(r.p3, r.p1, g);
      if (!(values[0] >= 0 && values[1] >= 0 && values[2] >= 0)) return Membership::Outside;
      break;
    case RegionKind::Strip:
      values[0] = Side(r.p1, r.p2, g);
      values[1] = Dot(r.p2.x - r.p1.x, r.p2.y - r.p1.y, g.x - r.p1.x, g.y - r.p1.y);
      values[2] = Dot(r.p1.x - r.p2.x, r.p1.y - r.p2.y, g.x - r.p2.x, g.y - r.p2.y);
      if (!(values[0] <= 0 && values[1] >= 0 && values[2] >= 0)) return Membership::Outside;
      break;
    case RegionKind::Wedge:
      values[0] = Dot(r.p1.x - r.p2.x, r.p1.y - r.p2.y, g.x - r.p2.x, g.y - r.p2.y);
      values[1] = Dot(r.p3.x - r.p2.x, r.p3.y - r.p2.y, g.x - r.p2.x, g.y - r.p2.y);
      count = 2;
      if (!(values[0] <= 0 && values[1] <= 0)) return Membership::Outside;
      break;
  }
  for (int k = 0; k < count; ++k) {
    if (values[k] == 0) return Membership::Boundary;
  }
  return Membership::Inside;
}

// Along a grid row every test's value is monotone in the node's x: y's
// term is the same for every node, x - p.x grows with x (rounding is
// monotone), and so do its product with a fixed factor (or it falls) and
// the sum or difference with the fixed term. So the nodes of columns
// [lo, hi) that pass a test are a run at one end of it, found by
// bisection with the test itself, and those that pass every test are the
// runs' common part. This holds while no value can overflow: coordinates
// within kMonotoneLimit.
constexpr double kMonotoneLimit = 1e100;
constexpr int kShortestBisectedRun = 8;

void NarrowToPassingRun(const RegionShape& r, double y, std::span<const double> xout, int& lo, int& hi) {
  const int count = TestCount(r);
  for (int k = 0; k < count && lo < hi; ++k) {
    const bool first = Passes(r, k, {xout[lo], y});
    const bool last = Passes(r, k, {xout[hi - 1], y});
    if (first == last) {
      if (!first) hi = lo;
      continue;
    }
    // The columns from `pass` to the end it lies at pass, those from
    // `fail` on the other side fail; bisect between them.
    int pass = first ? lo : hi - 1;
    int fail = first ? hi - 1 : lo;
    while (std::abs(pass - fail) > 1) {
      const int middle = pass + (fail - pass) / 2;
      (Passes(r, k, {xout[middle], y}) ? pass : fail) = middle;
    }
    if (first) {
      hi = fail;
    } else {
      lo = pass;
    }
  }
}

// Whether every grid coordinate and every point lies within kMonotoneLimit.
bool WithinMonotoneLimit(std::span<const Point> points, std::span<const double> xout, std::span<const double> yout) {
  auto within = [](double v) { return std::fabs(v) <= kMonotoneLimit; };
  return std::all_of(xout.begin(), xout.end(), within) && std::all_of(yout.begin(), yout.end(), within) &&
         std::all_of(points.begin(), points.end(), [&](const Point& p) { return within(p.x) && within(p.y); });
}

}  // namespace

Membership TestRegion(std::span<const Point> points, const Triangulation& triangulation, int region,
                      const Point& g) {
  return TestShape(ShapeOf(points, triangulation, region), g);
}

RegionBands BandRegions(std::span<const Point> points, const Triangulation& triangulation,
                        std::span<const double> xout, std::span<const double> yout, int bandRows) {
  RegionBands bands;
  const int regionCount = RegionCount(triangulation);
  bands.runs.resize(static_cast<std::size_t>(regionCount));
  RegionRuns(points, triangulation, xout, yout, 0, regionCount, bands.runs);
  CollectBands(bands, static_cast<int>(yout.size()), bandRows);
  return bands;
}

void RegionRuns(std::span<const Point> points, const Triangulation& triangulation, std::span<const double> xout,
                std::span<const double> yout, int first, int end, std::span<RegionBands::Runs> runs) {
  const RegionBox grid{std::min(xout.front(), xout.back()), std::max(xout.front(), xout.back()),
                       std::min(yout.front(), yout.back()), std::max(yout.front(), yout.back())};
  for (int region = first; region < end; ++region) {
    const RegionBox box = BoxOfRegion(points, triangulation, region, grid);
    RegionBands::Runs& r = runs[region];
    std::tie(r.i0, r.i1) = RunWithin(xout, box.xmin, box.xmax);
    r.j0 = r.j1 = 0;
    if (r.i0 >= r.i1) continue;
    std::tie(r.j0, r.j1) = RunWithin(yout, box.ymin, box.ymax);
  }
}

void CollectBands(RegionBands& bands, int rows, int bandRows) {
  bands.bandRows = bandRows;
  bands.bandCount = (rows + bandRows - 1) / bandRows;
  const int regionCount = static_cast<int>(bands.runs.size());
  bands.bandStart.assign(static_cast<std::size_t>(bands.bandCount) + 1, 0);
  for (int region = 0; region < regionCount; ++region) {
    const RegionBands::Runs& r = bands.runs[region];
    if (r.i0 >= r.i1) continue;
    for (int b = r.j0 / bandRows; r.j0 < r.j1 && b <= (r.j1 - 1) / bandRows; ++b) ++bands.bandStart[b + 1];
  }
  for (int b = 0; b < bands.bandCount; ++b) bands.bandStart[b + 1] += bands.bandStart[b];
  bands.regions.resize(static_cast<std::size_t>(bands.bandStart[bands.bandCount]));
  KeptVector<int> fill(bands.bandStart.begin(), bands.bandStart.end() - 1);
  for (int region = 0; region < regionCount; ++region) {
    const RegionBands::Runs& r = bands.runs[region];
    if (r.i0 >= r.i1) continue;
    for (int b = r.j0 / bandRows; r.j0 < r.j1 && b <= (r.j1 - 1) / bandRows; ++b) bands.regions[fill[b]++] = region;
  }
}

void AssignBand(std::span<const Point> points, const Triangulation& triangulation, const RegionBands& bands,
                int band, std::span<const double> xout, std::span<const double> yout, NodeAssignment& assignment,
                std::vector<Claim>& claims) {
  const int columns = static_cast<int>(xout.size());
  const int first = band * bands.bandRows;
  const int end = std::min(first + bands.bandRows, static_cast<int>(yout.size()));
  FreeNodes freeNodes(columns, first, end - first);
  std::size_t unclaimed = static_cast<std::size_t>(columns) * static_cast<std::size_t>(end - first);
  const bool monotone = WithinMonotoneLimit(points, xout, yout);
  for (int k = bands.bandStart[band]; k < bands.bandStart[band + 1] && unclaimed > 0; ++k) {
    const int region = bands.regions[k];
    const RegionBands::Runs& r = bands.runs[region];
    const RegionShape shape = ShapeOf(points, triangulation, region);
    for (int j = std::max(r.j0, first); j < std::min(r.j1, end); ++j) {
      int lo = r.i0, hi = r.i1;
      if (monotone && hi - lo >= kShortestBisectedRun) NarrowToPassingRun(shape, yout[j], xout, lo, hi);
      for (int i = freeNodes.Find(lo, j); i < hi; i = freeNodes.Find(i + 1, j)) {
        const Membership m = TestShape(shape, {xout[i], yout[j]});
        if (m == Membership::Outside) continue;
        const std::size_t node = static_cast<std::size_t>(j) * columns + i;
        assignment.region[node] = region;
        assignment.onBoundary[node] = m == Membership::Boundary;
        claims.push_back({region, node});
        freeNodes.Take(i, j);
        --unclaimed;
      }
    }
  }
}

NodeAssignment AssignNodes(std::span<const Point> points, const Triangulation& triangulation,
                           std::span<const double> xout, std::span<const double> yout) {
  const std::size_t nodes = xout.size() * yout.size();
  NodeAssignment assignment;
  assignment.region.assign(nodes, NodeAssignment::kUnclaimed);
  assignment.onBoundary.assign(nodes, 0);
  const RegionBands bands = BandRegions(points, triangulation, xout, yout, static_cast<int>(yout.size()));
  std::vector<Claim> claims;
  for (int band = 0; band < bands.bandCount; ++band) {
    AssignBand(points, triangulation, bands, band, xout, yout, assignment, claims);
  }
  return assignment;
}

}  // namespace meshinterp
