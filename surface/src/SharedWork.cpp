/*
 * Splits the surface estimate for a grid between the calling thread and at most one worker thread,
 * which the constructor starts. Both threads take chunks of each stage from shared atomic
 * counters: buckets of the closest neighbour pair search, derivative chunks, chunks of region
 * runs, then bands of grid rows. The worker waits under mutex_ until Finish publishes the grid and
 * outputs, and each side signals progress through changed_. Finish joins the worker and rethrows
 * any exception it caught; the destructor stops and joins it.
 */
#include "SharedWork.h"

#include <algorithm>
#include <system_error>

#include "SurfaceEvaluation.h"

namespace meshinterp {
namespace {

// Read only when a SurfaceWork is built, so a change affects later objects only.
std::atomic<bool> secondThreadAllowed{true};
std::atomic<long long> secondThreadsStarted{0};

// Bands per grid when two threads share them: enough that the last band
// costs little, few enough that few regions' polynomials are built twice.
constexpr int kSharedBands = 12;
// Buckets per chunk of the closest neighbour pair's search.
constexpr int kBucketChunk = 256;
// Regions per chunk of the runs of their boxes.
constexpr int kRegionChunk = 1024;

}  // namespace

void AllowSecondThread(bool allowed) { secondThreadAllowed.store(allowed); }
long long SecondThreadsStarted() { return secondThreadsStarted.load(); }

SurfaceWork::SurfaceWork(std::span<const Point> points, std::span<const double> values, std::size_t nodes,
                         const BucketGrid& grid)
    : points_(points), values_(values), grid_(grid), derivatives_(points.size()) {
  pairChunks_ = (grid.Buckets() + kBucketChunk - 1) / kBucketChunk;
  pairResults_.resize(static_cast<std::size_t>(pairChunks_));
  // A set counts as small only when both the point count and the node count are below their
  // thresholds.
  const bool small = points.size() < kSmallestThreadedSet && nodes < kSmallestThreadedGrid;
  if (small || !secondThreadAllowed.load()) return;
  // Starting a thread can throw std::system_error. The object then works without a worker, and
  // worker_ stays unjoinable.
  try {
    worker_ = std::thread([this] { Work(); });
    ++secondThreadsStarted;
  } catch (const std::system_error&) {
    // No thread: the calling thread does it all.
  }
}

SurfaceWork::~SurfaceWork() {
  // The stop flag lets the worker leave its derivative loop early. givenUp_ makes every WaitUntil
  // return false, so the worker can be joined.
  stopEstimating_.store(true);
  {
    std::lock_guard lock(mutex_);
    givenUp_ = true;
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

template <class Ready>
bool SurfaceWork::WaitUntil(Ready ready) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return ready() || givenUp_ || failed_; });
  // False when the wait ended because the work was given up or the worker failed, not because
  // `ready` held.
  return !givenUp_ && !failed_;
}

void SurfaceWork::Work() {
  try {
    SharePairs();
    workerLargest_ = LargestSquaredDistance(points_);
    // The release store pairs with the acquire load in Finish, so workerLargest_ is complete when
    // the flag reads true.
    largestReady_.store(true, std::memory_order_release);
    EstimateDerivativeChunks(points_, values_, workerLargest_, nextChunk_, derivatives_, &stopEstimating_, &grid_);
    {
      std::lock_guard lock(mutex_);
      workerDerivativesDone_ = true;
    }
    changed_.notify_all();
    // Finish sets published_ only after the triangulation, grid and outputs are stored. Under the
    // mutex, the worker then sees them.
    if (!WaitUntil([this] { return published_; })) return;
    ShareRuns();
    if (!WaitUntil([this] { return bandsPublished_; })) return;
    ShareBands(true);
  } catch (...) {
    {
      std::lock_guard lock(mutex_);
      failure_ = std::current_exception();
      failed_ = true;
    }
    changed_.notify_all();
  }
}

void SurfaceWork::SharePairs() {
  int done = 0;
  // fetch_add hands each chunk to exactly one thread, and either thread may run out first.
  for (int chunk = nextPairChunk_.fetch_add(1); chunk < pairChunks_; chunk = nextPairChunk_.fetch_add(1)) {
    const int first = chunk * kBucketChunk;
    pairResults_[chunk] = ClosestNeighbourPair(points_, grid_, first, std::min(grid_.Buckets(), first + kBucketChunk));
    ++done;
  }
  // Nothing was added, so no waiter needs waking.
  if (done == 0) return;
  {
    std::lock_guard lock(mutex_);
    pairChunksDone_ += done;
  }
  changed_.notify_all();
}

NeighbourPairs SurfaceWork::ClosestNeighbourPairs() {
  SharePairs();
  if (!WaitUntil([this] { return pairChunksDone_ == pairChunks_; })) {
    // The worker failed or gave up, so the caller searches every bucket itself instead of merging
    // partial results.
    return ClosestNeighbourPair(points_, grid_, 0, grid_.Buckets());
  }
  // The empty bucket range gives the starting value that each chunk's result is merged into.
  NeighbourPairs merged = ClosestNeighbourPair(points_, grid_, 0, 0);
  for (const NeighbourPairs& chunk : pairResults_) MergeNeighbourPairs(merged, chunk);
  return merged;
}

void SurfaceWork::ShareRuns() {
  int done = 0;
  for (int chunk = nextRunChunk_.fetch_add(1); chunk < runChunks_; chunk = nextRunChunk_.fetch_add(1)) {
    const int first = chunk * kRegionChunk;
    RegionRuns(points_, *triangulation_, xout_, yout_, first, std::min(regionCount_, first + kRegionChunk),
               bands_.runs);
    ++done;
  }
  if (done == 0) return;
  {
    std::lock_guard lock(mutex_);
    runChunksDone_ += done;
  }
  changed_.notify_all();
}

bool SurfaceWork::ShareBands(bool worker) {
  // The other thread may still be estimating its last chunk of derivatives:
  // until it is done, bands are assigned and their evaluation put off.
  auto derivativesDone = [&] {
    // Evaluation reads derivatives from both threads' chunks. The worker therefore waits for the
    // caller's flag, and the caller waits for the worker's flag, or for no worker at all.
    return worker ? callerDerivativesDone_ : (workerDerivativesDone_ || !worker_.joinable());
  };
  std::vector<std::vector<Claim>> pending;
  bool evaluable = false;
  auto evaluatePending = [&] {
    for (const std::vector<Claim>& claims : pending) {
      EvaluateClaims(points_, values_, derivatives_, *triangulation_, claims, xout_, yout_, surface_);
    }
    {
      std::lock_guard lock(mutex_);
      bandsDone_ += static_cast<int>(pending.size());
    }
    changed_.notify_all();
    pending.clear();
  };
  for (int band = nextBand_.fetch_add(1); band < bands_.bandCount; band = nextBand_.fetch_add(1)) {
    pending.emplace_back();
    AssignBand(points_, *triangulation_, bands_, band, xout_, yout_, *assignment_, pending.back());
    // Once true it stays true, so the lock is taken only until then.
    if (!evaluable) {
      std::lock_guard lock(mutex_);
      evaluable = derivativesDone();
    }
    if (evaluable) evaluatePending();
  }
  if (pending.empty()) return true;
  // False if the other thread failed or the work was given up; the assigned bands then stay
  // unevaluated.
  if (!WaitUntil(derivativesDone)) return false;
  evaluatePending();
  return true;
}

void SurfaceWork::Finish(const Triangulation& triangulation, std::span<const double> xout,
                         std::span<const double> yout, NodeAssignment& assignment, std::vector<double>& surface) {
  const std::size_t nodes = xout.size() * yout.size();
  assignment.region.assign(nodes, NodeAssignment::kUnclaimed);
  assignment.onBoundary.assign(nodes, 0);
  surface.assign(nodes, 0);
  const int rows = static_cast<int>(yout.size());
  // With a worker, rows are cut into about kSharedBands bands. For example, 100 rows give 9 rows
  // per band and 12 bands; 5 rows give 1 row per band. Without a worker, all rows form one band.
  const int bandRows = worker_.joinable() ? std::max(1, (rows + kSharedBands - 1) / kSharedBands) : rows;
  triangulation_ = &triangulation;
  xout_ = xout;
  yout_ = yout;
  assignment_ = &assignment;
  surface_ = surface.data();
  regionCount_ = RegionCount(triangulation);
  runChunks_ = (regionCount_ + kRegionChunk - 1) / kRegionChunk;
  bands_.runs.resize(static_cast<std::size_t>(regionCount_));
  {
    std::lock_guard lock(mutex_);
    published_ = true;
  }
  changed_.notify_all();
  ShareRuns();
  // The only way to be woken here without all run chunks done is a worker failure, so join it and
  // rethrow.
  if (!WaitUntil([this] { return runChunksDone_ == runChunks_; })) {
    if (worker_.joinable()) worker_.join();
    if (failure_) std::rethrow_exception(failure_);
    return;
  }
  CollectBands(bands_, rows, bandRows);
  {
    std::lock_guard lock(mutex_);
    bandsPublished_ = true;
  }
  changed_.notify_all();

  // The caller finishes any derivative chunks the worker has not taken, without a stop flag.
  if (nextChunk_.load() < static_cast<int>(points_.size())) {
    // The same value whichever thread works it out.
    const double largest =
        largestReady_.load(std::memory_order_acquire) ? workerLargest_ : LargestSquaredDistance(points_);
    EstimateDerivativeChunks(points_, values_, largest, nextChunk_, derivatives_, nullptr, &grid_);
  }
  {
    std::lock_guard lock(mutex_);
    callerDerivativesDone_ = true;
  }
  changed_.notify_all();
  // When ShareBands fails, the worker has failed, so the join below is followed by its rethrow.
  if (ShareBands(false)) WaitUntil([this] { return bandsDone_ == bands_.bandCount; });
  if (worker_.joinable()) worker_.join();
  if (failure_) std::rethrow_exception(failure_);
}

}  // namespace meshinterp
