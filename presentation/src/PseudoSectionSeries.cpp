// Hands a computed map to the chart's colour grid.
#include "presentation/PseudoSectionMap.h"

#include "controls/ColorGridSeries.h"

void FillMapSeries(TColorGridSeries &series, const TPseudoSectionMap &map)
{
    // Clearing first means a map with no variation leaves an empty series, not the cells of the
    // previous map.
    series.Clear();
    if (map.Outcome == TMapOutcome::NoVariation) return;
    for (std::size_t k = 0; k < map.PaletteLevels.size(); ++k)
        series.AddPaletteEntry(map.PaletteLevels[k], RgbFromColorValue(int(map.PaletteColours[k])));
    // Room for every node of the square grid, the count the loops below add.
    series.ReserveCells(MapGridSize * MapGridSize);
    for (int i = 0; i < MapGridSize; ++i)
        for (int j = 0; j < MapGridSize; ++j) {
            // Values and Colours are stored row by row: row j (the y index) times the side plus
            // column i.
            const std::size_t node = std::size_t(j) * MapGridSize + std::size_t(i);
            // The cell's value goes between its x and y positions.
            series.AddCell(map.GridX[std::size_t(i)], map.Values[node], map.GridY[std::size_t(j)],
                           RgbFromColorValue(int(map.Colours[node])));
        }
}
