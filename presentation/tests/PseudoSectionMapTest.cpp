// The pseudo-section map without a chart: colour ramp, levels, coverage,
// both gridding methods against the plain computation, and the failures.
#include "MapReference.h"

#include "documents/DataDocuments.h"
#include "documents/PlainHost.h"
#include "presentation/PseudoSectionMap.h"
#include "presentation/VeskColors.h"
#include "survey/Measurements.h"

#include <QTest>

#include <cmath>
#include <random>

// Qt test: each slot ending in _data fills a table of rows, and QTest runs the slot of the same
// name once per row, reading the columns with QFETCH.
class TPseudoSectionMapTest : public QObject {
    Q_OBJECT
private slots:
    void LogRampColorFollowsTheRamp_data();
    void LogRampColorFollowsTheRamp();
    void GeometricLevelsKeepEqualRatios();
    void CoverageEqualsThePlainTest();
    void MapEqualsThePlainComputation_data();
    void MapEqualsThePlainComputation();
    void InverseDistanceReachIsRadiusTimesSpacing();
    void PointsWithoutSpreadGiveNoMap_data();
    void PointsWithoutSpreadGiveNoMap();
    void RefusedSurfaceLeavesAWhiteMap_data();
    void RefusedSurfaceLeavesAWhiteMap();
    void NodesFarFromEveryPointAreWhite();
    void OneValueEverywhereIsBlack();
    void CacheGridsOnlyWhenPointsOrSettingsChange();
    void PrefetchedMapIsTheMapAskedFor_data();
    void PrefetchedMapIsTheMapAskedFor();
    void PalettesAndScalesColourTheRange_data();
    void PalettesAndScalesColourTheRange();
    void LimitsChooseTheRange();
    void FixedLimitsGiveTheEndColoursBeyond();
    void HullHoldsItsBorderAndNothingOutside();
    void MaskWhitensOnlyNodesOutsideTheHull_data();
    void MaskWhitensOnlyNodesOutsideTheHull();
};

void TPseudoSectionMapTest::LogRampColorFollowsTheRamp_data()
{
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("value");
    QTest::addColumn<uint>("colour");
    // Log scale over 10 to 1000: t = (log10(value) - 1) / 2, so the minimum gives t 0 and the
    // first of the eight ramp colours.
    QTest::newRow("minimum: first colour") << 10.0 << 1000.0 << 10.0 << uint(ColourValue(0, 0, 128));
    QTest::newRow("maximum: last colour") << 10.0 << 1000.0 << 1000.0 << uint(ColourValue(96, 0, 96));
    // t = 0.25, times last = 7 is 1.75, so segment s = 1 with weight 0.75 between (0,0,255) and
    // (0,255,255); green 0.75 * 255 = 191.25 rounds to 191.
    QTest::newRow("t 0.25: between blue and cyan") << 10.0 << 1000.0 << std::pow(10.0, 1.5)
                                                    << uint(ColourValue(0, 191, 255));
    // log10 range 0 to 7 puts 1e4 at t = 4/7, exactly ramp colour 4, (0,128,0), with weight 0.
    QTest::newRow("t 4/7: dark green") << 1.0 << 1e7 << 1e4 << uint(ColourValue(0, 128, 0));
    // Minimum equal to maximum fails the minimum < maximum test, so the colour is 0.
    QTest::newRow("no range: black") << 50.0 << 50.0 << 50.0 << 0u;
    // A minimum above the maximum fails the same test and also gives 0.
    QTest::newRow("empty range start values: black") << 1.7e308 << 0.0 << 1.0 << 0u;
}

void TPseudoSectionMapTest::LogRampColorFollowsTheRamp()
{
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, value);
    QFETCH(uint, colour);
    TRGBArray ramp;
    RampColors(ramp);
    // Eight colours of three channels each.
    QCOMPARE(ramp.size(), std::size_t(24));
    QCOMPARE(LogRampColor(8, ramp, minimum, maximum, value), colour);
}

void TPseudoSectionMapTest::GeometricLevelsKeepEqualRatios()
{
    TDoubleArray levels;
    // Decimals -1 skips the rounding; the ratio is 100^(1/14), so 15 levels run from 10 to 1000.
    GeometricLevels(15, -1, 10, 1000, levels);
    QCOMPARE(levels.size(), std::size_t(15));
    QCOMPARE(levels.front(), 10.0);
    QCOMPARE(levels.back(), 1000.0);
    // Inner levels come from repeated multiplication by the ratio, so they are compared with the
    // closed form to a relative 1e-12 rather than exactly.
    for (int k = 1; k < 14; ++k) QVERIFY(std::fabs(levels[k] / (10 * std::pow(100.0, k / 14.0)) - 1) < 1e-12);

    // Ratio 10 gives whole levels that one decimal leaves unchanged.
    GeometricLevels(3, 1, 1, 100, levels); // 1, 10, 100 rounded to one decimal
    QCOMPARE(levels, (TDoubleArray{1, 10, 100}));
    // Ratio 2^(1/3): 1.26 rounds to 1 and 1.587 to 2, while the ends stay 1 and 2.
    GeometricLevels(4, 0, 1, 2, levels); // 1, 1.26, 1.587, 2 rounded to whole numbers
    QCOMPARE(levels, (TDoubleArray{1, 1, 2, 2}));
}

// CoveredNodes must agree with a brute force check: a node is covered when some point lies
// strictly less than halfSide from it in both x and y.
void TPseudoSectionMapTest::CoverageEqualsThePlainTest()
{
    // A fixed seed makes every round repeatable.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> position(0, 100);
    for (int round = 0; round < 20; ++round) {
        TMapPoints points;
        // Point counts grow from 1 to 134 over the twenty rounds.
        const int count = 1 + round * 7;
        for (int p = 0; p < count; ++p) {
            points.X.push_back(position(random));
            // y is scaled to 0 to 20, the span of gy.
            points.Y.push_back(position(random) / 5);
        }
        // Evenly spaced as the map's grid, and in the last rounds crowded
        // towards one end or the other, with points beyond both ends.
        const double power = round < 15 ? 1 : round % 2 ? 3 : 1.0 / 3;
        const auto grid = [power](double lo, double hi) {
            TDoubleArray g;
            for (int k = 0; k < 100; ++k) g.push_back(lo + std::pow(double(k) / 99, power) * (hi - lo));
            return g;
        };
        const TDoubleArray gx = grid(0, 100), gy = grid(0, 20);
        if (round >= 15) {
            // Points at x -3 and 101 and at y 21 and -1 lie beyond the grid.
            points.X.insert(points.X.end(), {-3.0, 101.0});
            points.Y.insert(points.Y.end(), {21.0, -1.0});
        }
        // Points exactly one half-side from a node sit on the strict border.
        if (round % 2 == 1) {
            // In odd rounds below 10, where halfSide is 2.5, this point sits exactly halfSide from
            // node (40, 60) in each axis.
            points.X.push_back(gx[40] + 2.5);
            points.Y.push_back(gy[60] - 2.5);
        }
        // halfSide is 2.5 in rounds 0 to 9, then 0.5 up to 0.95.
        const double halfSide = round < 10 ? 2.5 : 0.05 * round;
        const TBooleanArray covered = CoveredNodes(points, gx, gy, halfSide);
        for (int j = 0; j < 100; ++j)
            for (int i = 0; i < 100; ++i) {
                bool plain = false;
                for (std::size_t p = 0; p < points.X.size() && !plain; ++p)
                    plain = std::fabs(gx[i] - points.X[p]) < halfSide && std::fabs(gy[j] - points.Y[p]) < halfSide;
                // Row-major index as in the map; the message names the round and node that
                // disagree.
                if (covered[j * 100 + i] != plain)
                    QFAIL(qPrintable(QStringLiteral("round %1 node (%2, %3)").arg(round).arg(i).arg(j)));
            }
    }
}

namespace {

// On a failed load this returns no points and leaves unitSpacing as the caller set it.
TMapPoints WennerPoints(TPlainHost &host, double &unitSpacing)
{
    TnData2D document(host);
    if (!document.LoadFromFile(VESK_EXAMPLES_DIR "/wenner.d2d")) return {};
    // The array's unit spacing in metres, passed on as a in the map settings.
    unitSpacing = document.ArrayDetails().UnitSpacingMetres();
    return CollectMapPoints(document.Measurements());
}

// Every array is compared exactly, so the map must match the reference value for value.
void CompareWithReference(const TPseudoSectionMap &map, const MapReference::TMap &reference)
{
    QCOMPARE(map.GridX, reference.GridX);
    QCOMPARE(map.GridY, reference.GridY);
    QCOMPARE(map.Values, reference.Values);
    QCOMPARE(map.Colours, reference.Colours);
    QCOMPARE(map.PaletteLevels, reference.Levels);
    QCOMPARE(map.PaletteColours, reference.LevelColours);
}

} // namespace

void TPseudoSectionMapTest::MapEqualsThePlainComputation_data()
{
    QTest::addColumn<int>("method");
    QTest::newRow("Akima") << 0;
    QTest::newRow("inverse distance") << 1;
}

void TPseudoSectionMapTest::MapEqualsThePlainComputation()
{
    QFETCH(int, method);
    TPlainHost host;
    double a = 0;
    const TMapPoints points = WennerPoints(host, a);
    // The Wenner example gives 162 points.
    QCOMPARE(points.X.size(), std::size_t(162));
    // Settings are method, radius 5 and unit spacing a.
    const TPseudoSectionMap map = ComputeMap(points, {method, 5.0, a});
    QCOMPARE(map.Outcome, TMapOutcome::Drawn);
    // The reference takes the reach itself: radius times spacing.
    const MapReference::TMap reference = MapReference::Compute(points.X, points.Y, points.F, method, 5.0 * a, a);
    CompareWithReference(map, reference);
    // Many nodes carry colour, and there is white outside the data.
    const auto coloured = std::count_if(map.Colours.begin(), map.Colours.end(),
                                        [](uint32_t c) { return c != ColourValue(255, 255, 255); });
    // Between half and all of the 10000 nodes carry a colour other than white.
    QVERIFY(coloured > 5000 && coloured < 10000);
}

void TPseudoSectionMapTest::InverseDistanceReachIsRadiusTimesSpacing()
{
    TPlainHost host;
    double a = 0;
    const TMapPoints points = WennerPoints(host, a);
    // Radius 3 with spacing 5 must match a reference reach of 15.
    const TPseudoSectionMap map = ComputeMap(points, {1, 3.0, 5.0});
    CompareWithReference(map, MapReference::Compute(points.X, points.Y, points.F, 1, 15.0, 5.0));
    // Radius 5 (reach 25) must change the values, so the radius takes effect.
    QVERIFY(map.Values != ComputeMap(points, {1, 5.0, 5.0}).Values);
}

void TPseudoSectionMapTest::PointsWithoutSpreadGiveNoMap_data()
{
    QTest::addColumn<TDoubleArray>("x");
    QTest::addColumn<TDoubleArray>("y");
    QTest::newRow("no points") << TDoubleArray{} << TDoubleArray{};
    // Every point at one depth spans no height.
    QTest::newRow("one pseudo-depth") << TDoubleArray{0, 5, 10, 15, 20} << TDoubleArray{2.6, 2.6, 2.6, 2.6, 2.6};
    QTest::newRow("one mid-point") << TDoubleArray{7.5, 7.5, 7.5} << TDoubleArray{2.6, 5.2, 7.8};
    // x differing by 1e-10 still counts as no horizontal spread.
    QTest::newRow("rounding noise only") << TDoubleArray{1000, 1000 + 1e-10, 1000} << TDoubleArray{1, 2, 3};
}

void TPseudoSectionMapTest::PointsWithoutSpreadGiveNoMap()
{
    QFETCH(TDoubleArray, x);
    QFETCH(TDoubleArray, y);
    // Points are X, Y, then F, here 100 everywhere.
    TMapPoints points{x, y, TDoubleArray(x.size(), 100.0)};
    for (int method : {0, 1}) {
        const TPseudoSectionMap map = ComputeMap(points, {method, 5.0, 5.0});
        // Both methods refuse alike, leaving colours and palette empty.
        QCOMPARE(map.Outcome, TMapOutcome::NoVariation);
        QVERIFY(map.Colours.empty() && map.PaletteLevels.empty());
    }
}

void TPseudoSectionMapTest::RefusedSurfaceLeavesAWhiteMap_data()
{
    QTest::addColumn<TMapPoints>("points");
    // Three points; then a point repeated at (5, 3); then five collinear points.
    QTest::newRow("three points") << TMapPoints{{0, 10, 5}, {1, 1, 3}, {10, 20, 30}};
    QTest::newRow("two at one place") << TMapPoints{{0, 10, 5, 5, 2}, {1, 1, 3, 3, 2}, {10, 20, 30, 40, 50}};
    QTest::newRow("all on one line") << TMapPoints{{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {10, 20, 30, 40, 50}};
}

void TPseudoSectionMapTest::RefusedSurfaceLeavesAWhiteMap()
{
    QFETCH(TMapPoints, points);
    // Method 0 is the Akima row's method.
    const TPseudoSectionMap map = ComputeMap(points, {0, 5.0, 1.0});
    QCOMPARE(map.Outcome, TMapOutcome::SurfaceNotBuilt);
    // A refused surface still fills the full 100 x 100 grid: zero values and white colours.
    QCOMPARE(map.Values, TDoubleArray(10000, 0.0));
    QCOMPARE(map.Colours, std::vector<uint32_t>(10000, ColourValue(255, 255, 255)));
    // Its 15 palette colours are all 0.
    QCOMPARE(map.PaletteColours, std::vector<uint32_t>(15, 0u));
    // Inverse distance keeps its own rule: fewer than four points grid nothing, others grid.
    QCOMPARE(ComputeMap(points, {1, 5.0, 1.0}).Outcome, TMapOutcome::Drawn);
}

void TPseudoSectionMapTest::NodesFarFromEveryPointAreWhite()
{
    // Four corner points, a = 1: only nodes within one metre of a corner are
    // covered, although inverse distance with a long reach fills every node.
    const TMapPoints points{{0, 100, 0, 100}, {0, 0, 50, 50}, {10, 20, 30, 40}};
    // Reach 300 * 1 spans the whole 100 x 50 rectangle.
    const TPseudoSectionMap map = ComputeMap(points, {1, 300.0, 1.0});
    const MapReference::TMap reference = MapReference::Compute(points.X, points.Y, points.F, 1, 300.0, 1.0);
    CompareWithReference(map, reference);
    // Node (50, 50) at row-major index 5050.
    const int centre = 50 * 100 + 50;
    // Inverse distance gives the centre a value, but no point lies within one metre of it, so it
    // stays white.
    QVERIFY(map.Values[centre] > 0);
    QCOMPARE(map.Colours[centre], ColourValue(255, 255, 255));
    // The first node is expected to be covered by a corner point and coloured.
    QVERIFY(map.Colours[0] != ColourValue(255, 255, 255));
}

void TPseudoSectionMapTest::OneValueEverywhereIsBlack()
{
    // Weights times 1 add up exactly as the weights do: every node is 1.
    const TMapPoints points{{0, 10, 0, 10, 5}, {0, 0, 10, 10, 5}, {1, 1, 1, 1, 1}};
    // Reach 100 * 5 takes in all five points.
    const TPseudoSectionMap map = ComputeMap(points, {1, 5.0, 100.0});
    // Minimum equals maximum, which fails the ramp's minimum < maximum test, so every colour is 0.
    QCOMPARE(map.Minimum, 1.0);
    QCOMPARE(map.Maximum, 1.0);
    QCOMPARE(map.PaletteColours, std::vector<uint32_t>(15, 0u));
    QVERIFY(std::all_of(map.Colours.begin(), map.Colours.end(), [](uint32_t c) { return c == 0; }));
}

void TPseudoSectionMapTest::CacheGridsOnlyWhenPointsOrSettingsChange()
{
    TPlainHost host;
    double a = 0;
    TMapPoints points = WennerPoints(host, a);
    TMapCache cache;
    bool computed = false;
    // The first request grids and reports computed.
    cache.Map(points, {1, 5.0, a}, computed);
    QVERIFY(computed);
    // Same points and settings: the kept map is returned.
    cache.Map(points, {1, 5.0, a}, computed);
    QVERIFY(!computed);
    // A method change alone forces a new grid.
    cache.Map(points, {0, 5.0, a}, computed);
    QVERIFY(computed);
    // One changed value, with counts and positions unchanged, must still be noticed.
    points.F[17] *= 2;
    const TPseudoSectionMap &map = cache.Map(points, {0, 5.0, a}, computed);
    QVERIFY(computed);
    // The reference gets reach 0 here, so the check expects the Akima map not to depend on the
    // reach.
    CompareWithReference(map, MapReference::Compute(points.X, points.Y, points.F, 0, 0, a));
}

void TPseudoSectionMapTest::PrefetchedMapIsTheMapAskedFor_data()
{
    QTest::addColumn<int>("prefetchedMethod");
    QTest::addColumn<bool>("pointsChangeAfterPrefetch");
    QTest::newRow("the same points and settings") << 0 << false;
    QTest::newRow("other settings") << 1 << false;
    QTest::newRow("the caller's points changed meanwhile") << 0 << true;
}

// The map gridded on another thread is taken only when it is the one asked
// for; otherwise it is dropped and the asked map computed. Either way the
// result is the plain computation's.
void TPseudoSectionMapTest::PrefetchedMapIsTheMapAskedFor()
{
    QFETCH(int, prefetchedMethod);
    QFETCH(bool, pointsChangeAfterPrefetch);
    TPlainHost host;
    double a = 0;
    TMapPoints points = WennerPoints(host, a);
    TMapCache cache;
    // Starts gridding on another thread with the row's method.
    cache.Prefetch(points, {prefetchedMethod, 5.0, a});
    // Changing the caller's points afterwards must make the prefetched map stale.
    if (pointsChangeAfterPrefetch) points.F[17] *= 2;
    bool computed = false;
    // In every row, including an exact match, the call reports computed.
    const TPseudoSectionMap &map = cache.Map(points, {0, 5.0, a}, computed);
    QVERIFY(computed);
    CompareWithReference(map, MapReference::Compute(points.X, points.Y, points.F, 0, 0, a));
    // The kept map already matches these settings, so no gridding starts.
    cache.Prefetch(points, {0, 5.0, a}); // kept already: nothing starts
    cache.Map(points, {0, 5.0, a}, computed);
    QVERIFY(!computed);
}

void TPseudoSectionMapTest::PalettesAndScalesColourTheRange_data()
{
    QTest::addColumn<int>("palette");
    QTest::addColumn<bool>("logarithmic");
    QTest::addColumn<double>("value");
    QTest::addColumn<uint>("colour");
    // Range 10 to 1000: 100 lies half-way on the log scale, 505 on the linear one.
    QTest::newRow("viridis, minimum") << int(PaletteViridis) << true << 10.0 << uint(ColourValue(68, 1, 84));
    QTest::newRow("viridis, maximum") << int(PaletteViridis) << true << 1000.0 << uint(ColourValue(253, 231, 37));
    QTest::newRow("viridis, log middle") << int(PaletteViridis) << true << 100.0 << uint(ColourValue(35, 144, 138));
    // Grey has two colours: 32 + 0.5 * 192 = 128.
    QTest::newRow("grey, log middle") << int(PaletteGrey) << true << 100.0 << uint(ColourValue(128, 128, 128));
    QTest::newRow("grey, linear middle") << int(PaletteGrey) << false << 505.0 << uint(ColourValue(128, 128, 128));
    // Linear t = 90 / 990 = 0.0909; 32 + 0.0909 * 192 = 49.45 rounds to 49.
    QTest::newRow("grey, linear at 100") << int(PaletteGrey) << false << 100.0 << uint(ColourValue(49, 49, 49));
    QTest::newRow("classic, linear maximum") << int(PaletteClassic) << false << 1000.0 << uint(ColourValue(96, 0, 96));
    // Value 1 gives t below 0, so the first colour.
    QTest::newRow("classic, linear below") << int(PaletteClassic) << false << 1.0 << uint(ColourValue(0, 0, 128));
}

void TPseudoSectionMapTest::PalettesAndScalesColourTheRange()
{
    QFETCH(int, palette);
    QFETCH(bool, logarithmic);
    QFETCH(double, value);
    QFETCH(uint, colour);
    TRGBArray ramp;
    PaletteRamp(palette, ramp);
    // 8 for viridis and classic, 2 for grey.
    const int count = int(ramp.size() / 3);
    QCOMPARE(logarithmic ? LogRampColor(count, ramp, 10, 1000, value) : LinearRampColor(count, ramp, 10, 1000, value),
             colour);
    TRGBArray classic;
    RampColors(classic);
    // Classic must give the same ramp as RampColors.
    PaletteRamp(PaletteClassic, ramp);
    QCOMPARE(ramp, classic);
}

void TPseudoSectionMapTest::LimitsChooseTheRange()
{
    TPlainHost host;
    double a = 0;
    const TMapPoints points = WennerPoints(host, a);
    // Inverse distance with automatic limits, the settings' defaults.
    const TPseudoSectionMap automatic = ComputeMap(points, {1, 5.0, a});
    // The covered values above 0, for the percentiles worked out here.
    std::vector<double> values;
    for (std::size_t node = 0; node < automatic.Values.size(); ++node)
        if (automatic.Covered[node] && automatic.Values[node] > 0) values.push_back(automatic.Values[node]);
    std::sort(values.begin(), values.end());
    // Linear interpolation between sorted neighbours at q * (n - 1); for n = 101 and q = 0.02, at
    // = 2 exactly gives values[2].
    const auto percentile = [&](double q) {
        const double at = q * double(values.size() - 1);
        const std::size_t below = std::size_t(at);
        return values[below] + (at - double(below)) * (values[below + 1] - values[below]);
    };
    QCOMPARE(automatic.Minimum, values.front());
    QCOMPARE(automatic.Maximum, values.back());

    const TPseudoSectionMap percentiles = ComputeMap(points, {.ApproximationType = 1, .ApproximationRadius = 5.0,
                                                              .UnitSpacing = a, .Limits = LimitsPercentile});
    QCOMPARE(percentiles.Minimum, percentile(0.02));
    QCOMPARE(percentiles.Maximum, percentile(0.98));
    // Percentile limits narrow the range but leave the gridded values untouched.
    QVERIFY(percentiles.Minimum > automatic.Minimum && percentiles.Maximum < automatic.Maximum);
    QCOMPARE(percentiles.Values, automatic.Values);

    // Linear: the palette levels step evenly over the same automatic range.
    const TPseudoSectionMap linear =
        ComputeMap(points, {.ApproximationType = 1, .ApproximationRadius = 5.0, .UnitSpacing = a, .Logarithmic = false});
    QCOMPARE(linear.Minimum, automatic.Minimum);
    QCOMPARE(linear.PaletteLevels.size(), std::size_t(MapPaletteSize));
    // With 15 levels, 14 equal steps from minimum to maximum.
    const double step = (linear.Maximum - linear.Minimum) / (MapPaletteSize - 1);
    for (int k = 0; k < MapPaletteSize; ++k)
        QVERIFY(std::fabs(linear.PaletteLevels[std::size_t(k)] - (linear.Minimum + k * step)) < 1e-9 * linear.Maximum);
}

void TPseudoSectionMapTest::FixedLimitsGiveTheEndColoursBeyond()
{
    TPlainHost host;
    double a = 0;
    const TMapPoints points = WennerPoints(host, a);
    const TPseudoSectionMap automatic = ComputeMap(points, {1, 5.0, a});
    // A range inside the data's: values beyond it take the end colours.
    const double low = automatic.Minimum * 1.5, high = automatic.Maximum / 1.5;
    const TPseudoSectionMap fixed = ComputeMap(points, {.ApproximationType = 1, .ApproximationRadius = 5.0, .UnitSpacing = a,
                                                        .Limits = LimitsFixed, .FixedMinimum = low, .FixedMaximum = high});
    QCOMPARE(fixed.Minimum, low);
    QCOMPARE(fixed.Maximum, high);
    QCOMPARE(fixed.PaletteLevels.front(), low);
    QCOMPARE(fixed.PaletteLevels.back(), high);
    int below = 0, above = 0;
    for (std::size_t node = 0; node < fixed.Values.size(); ++node) {
        // Uncovered nodes and values not above 0 are left out.
        if (!fixed.Covered[node] || !(fixed.Values[node] > 0)) continue;
        if (fixed.Values[node] <= low) {
            // At or below the low limit: the first classic colour.
            QCOMPARE(fixed.Colours[node], ColourValue(0, 0, 128));
            ++below;
        } else if (fixed.Values[node] >= high) {
            // At or above the high limit: the last classic colour.
            QCOMPARE(fixed.Colours[node], ColourValue(96, 0, 96));
            ++above;
        }
    }
    // Both clamped ends must actually occur.
    QVERIFY(below > 0 && above > 0);
    // Given the wrong way round, the range is the same.
    const TPseudoSectionMap swapped = ComputeMap(points, {.ApproximationType = 1, .ApproximationRadius = 5.0, .UnitSpacing = a,
                                                          .Limits = LimitsFixed, .FixedMinimum = high, .FixedMaximum = low});
    // Swapped limits must colour every node the same.
    QCOMPARE(swapped.Colours, fixed.Colours);
    // A logarithmic scale cannot start at 0: the data's smallest value does.
    const TPseudoSectionMap fromZero = ComputeMap(points, {.ApproximationType = 1, .ApproximationRadius = 5.0, .UnitSpacing = a,
                                                           .Limits = LimitsFixed, .FixedMinimum = 0, .FixedMaximum = high});
    // log10 of 0 has no value, so the automatic minimum replaces a fixed 0.
    QCOMPARE(fromZero.Minimum, automatic.Minimum);
}

void TPseudoSectionMapTest::HullHoldsItsBorderAndNothingOutside()
{
    // A triangle over a 3 x 3 grid: (0,0), (2,0), (0,2); the nodes on its
    // sloping side count, the three beyond it do not.
    const TMapPoints triangle{{0, 2, 0, 0.5}, {0, 0, 2, 0.5}, {1, 1, 1, 1}};
    const TBooleanArray inside = NodesInHull(triangle, {0, 1, 2}, {0, 1, 2});
    // Row-major: row y = 0 all inside; row y = 1 holds (0,1) and (1,1), which lies on x + y = 2;
    // row y = 2 only (0,2).
    QCOMPARE(inside, (TBooleanArray{true, true, true, true, true, false, true, false, false}));
    // Points on one line span no area.
    const TMapPoints line{{0, 1, 2}, {0, 1, 2}, {1, 1, 1}};
    // Collinear points give no hull, so no node is inside.
    QCOMPARE(NodesInHull(line, {0, 1, 2}, {0, 1, 2}), TBooleanArray(9, false));
}

void TPseudoSectionMapTest::MaskWhitensOnlyNodesOutsideTheHull_data()
{
    QTest::addColumn<int>("method");
    QTest::newRow("Akima") << 0;
    QTest::newRow("inverse distance") << 1;
}

void TPseudoSectionMapTest::MaskWhitensOnlyNodesOutsideTheHull()
{
    QFETCH(int, method);
    TPlainHost host;
    double a = 0;
    const TMapPoints points = WennerPoints(host, a);
    const TPseudoSectionMap plain = ComputeMap(points, {method, 5.0, a});
    const TPseudoSectionMap masked =
        ComputeMap(points, {.ApproximationType = method, .ApproximationRadius = 5.0, .UnitSpacing = a, .MaskToData = true});
    // Hull of the data points over the map's own grid.
    const TBooleanArray inHull = NodesInHull(points, plain.GridX, plain.GridY);
    const uint32_t white = ColourValue(255, 255, 255);
    int whitened = 0;
    for (std::size_t node = 0; node < plain.Colours.size(); ++node) {
        if (inHull[node]) {
            QCOMPARE(masked.Colours[node], plain.Colours[node]);
        } else {
            QCOMPARE(masked.Colours[node], white);
            // Counts nodes the mask turned white that had a colour before.
            whitened += plain.Colours[node] != white;
        }
    }
    // A Wenner pseudo-section is a trapezoid: its lower corners lie outside.
    QVERIFY(whitened > 20);
    // The two ends of the last row lie outside the hull, the centre node inside.
    QVERIFY(!inHull[99 * 100 + 0] && !inHull[99 * 100 + 99] && inHull[50 * 100 + 50]);
}

// Runs the test without a GUI application.
QTEST_GUILESS_MAIN(TPseudoSectionMapTest)
#include "PseudoSectionMapTest.moc"
