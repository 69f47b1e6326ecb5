/*
 * Lays out a bar chart of working time per day, with stacks per project and a legend, as
 * rectangles and texts at fixed pixel positions. build first settles the widths, whether the day
 * totals are turned, and the hour scale, since the later positions depend on them. It then appends
 * shapes from back to front: caption band, weekend shading, grid lines, bars and legend. That
 * order matters twice, as the rectangles are drawn from first to last and tipAt searches them from
 * last to first.
 */
#include "reports/qt/ChartScene.h"

#include "platform/qt/DisplayText.h"
#include "protocol/TimeText.h"
#include "reports/ChartData.h"
#include "reports/ReportContent.h"

#include <algorithm>

namespace zelta {

namespace {

constexpr QColor band{0xAA, 0x00, 0x66}; // the program's caption
constexpr QColor white{0xFF, 0xFF, 0xFF};
constexpr QColor ink{0x20, 0x20, 0x20};
constexpr QColor grid{0xD0, 0xD0, 0xD0};
constexpr QColor axis{0x60, 0x60, 0x60};
constexpr QColor weekendShade{0xEC, 0xE9, 0xE3}; // the program's light face, paler
constexpr QColor palette[] = {{0xAA, 0x00, 0x66}, {0x2E, 0x7D, 0x9A}, {0xE0, 0x8E, 0x0B}, {0x5B, 0x8C, 0x2A},
                              {0x7A, 0x4E, 0xA3}, {0xC2, 0x3B, 0x22}, {0x1F, 0x9E, 0x89}, {0xB5, 0x83, 0x8D},
                              {0x3C, 0x5A, 0x99}, {0xD4, 0xA0, 0x17}, {0x6D, 0x68, 0x75}, {0x8A, 0xB1, 0x7D}};
constexpr int bandHeight = 44;
constexpr int plotLeft = 64;
constexpr int plotTop = 92;
// Room above the plot for the longest turned day total, clear of the filters' line.
constexpr int turnedHeadroom = 24;
constexpr int turnedSize = 11;
constexpr int plotHeight = 320;
constexpr int legendWidth = 290;
constexpr int legendRow = 24;
constexpr int nameLength = 26;
const char* const weekdays[] = {"вс", "пн", "вт", "ср", "чт", "пт", "сб"};

constexpr ChartScene::Hatch hatches[] = {ChartScene::Hatch::None, ChartScene::Hatch::Rows,
                                         ChartScene::Hatch::Columns, ChartScene::Hatch::Grid};

QColor projectColour(size_t project)
{
    return palette[project % std::size(palette)];
}

// Each round of the palette gets a hatch of its own, so that twelve colours tell 48 projects apart.
ChartScene::Hatch projectHatch(size_t project)
{
    // Project 30 takes colour 30 % 12 = 6 and hatch 30 / 12 = 2, Columns; project 48 looks like
    // project 0 again.
    return hatches[project / std::size(palette) % std::size(hatches)];
}

// Unlike the reports' files, the picture always shows hours and two-digit minutes: 8:02, 0:48.
QString minutes(std::int64_t minutes)
{
    // Negating in unsigned arithmetic keeps the smallest 64-bit value from overflowing. The sign
    // is added apart because -48 / 60 is 0 and would lose it: -48 becomes -0:48.
    const std::uint64_t magnitude =
        minutes < 0 ? 0 - static_cast<std::uint64_t>(minutes) : static_cast<std::uint64_t>(minutes);
    return (minutes < 0 ? QString("-") : QString()) + QString::number(magnitude / 60) + ':' +
           QString::number(magnitude % 60).rightJustified(2, '0');
}

QString fullName(const std::string& bytes, const char* whenEmpty)
{
    return bytes.empty() ? QString::fromUtf8(whenEmpty) : displayText(bytes);
}

QString name(const std::string& bytes, const char* whenEmpty)
{
    const QString text = fullName(bytes, whenEmpty);
    const QString cut = cutText(text, nameLength);
    return cut.size() < text.size() ? cut + QChar(0x2026) : cut;
}

// The scene measures no text, so a day total's width is reckoned from DejaVu Sans Bold, whose digits
// are 0.7 em wide and whose colon 0.4 em; enough to tell whether the totals fit across their bars.
int totalWidth(const QString& text, int size)
{
    int tenths = 0;
    for (const QChar c : text) {
        tenths += c == ':' ? 4 : 7;
    }
    // "8:02" adds up to 25 tenths; at size 12 that is (300 + 9) / 10 = 30 pixels, the 9 making it
    // round up.
    return (tenths * size + 9) / 10;
}

QString dayText(std::int64_t time)
{
    std::tm parts{};
    toLocal(time, parts);
    return QString::fromStdString(displayDate(time)) + " (" + QString::fromUtf8(weekdays[parts.tm_wday]) +
           ")";
}

// Whole hours between grid lines, so that at most six lines cover the longest day.
int hourStep(std::int64_t hours)
{
    for (const int step : {1, 2, 3, 4, 6, 8, 12, 24}) {
        if (hours <= 6 * step) {
            return step;
        }
    }
    // Past 144 hours the step is a multiple of 24: 145 hours give 288 / 144 = 2, so a step of 48,
    // and six such steps reach 288.
    return static_cast<int>((hours + 143) / 144 * 24);
}

enum class Weight
{
    Normal,
    Bold
};

void addText(ChartScene& scene, int x, int y, const QString& text, int size, ChartScene::Anchor anchor,
             const QColor& colour, Weight weight = Weight::Normal)
{
    scene.texts.push_back(ChartScene::Text{x, y, text, size, weight == Weight::Bold, anchor, colour});
}

QString stackTip(const ChartData& data, const ChartData::Day& day, const ChartData::Stack& stack)
{
    const std::string& project = data.projects[stack.project];
    QString tip = (project.empty() ? QString::fromUtf8("(без проекта)") : displayText(project)) + "\n" +
                  dayText(day.time);
    for (const ChartData::Task& task : stack.tasks) {
        tip += "\n" + (task.name.empty() ? QString::fromUtf8("(без задачи)") : displayText(task.name)) +
               ": " + minutes(task.minutes);
    }
    return tip + QString::fromUtf8("\nВсего: ") + minutes(stack.minutes);
}

} // namespace

ChartScene ChartScene::build(const ChartData& data)
{
    const ReportChoice& caption = data.choice;
    ChartScene scene;
    scene.background = white;
    const int days = static_cast<int>(data.days.size());
    // A day's share of 640 pixels, kept between 16 and 96: 5 days get 96, 31 days get 20, 60 days
    // get 16. No days at all takes 96 and avoids the division by zero.
    const int pitch = std::clamp(days > 0 ? 640 / days : 96, 16, 96);
    const int plotWidth = std::max(days * pitch, 320);
    const int legendLeft = plotLeft + plotWidth + 32;
    const int totalSize = 12;
    bool turned = false;
    for (const ChartData::Day& day : data.days) {
        // One total that does not fit with 4 pixels to spare turns them all: at 20 days the pitch
        // is 32, and "8:02" needs 30 where 28 are free.
        turned = turned || (!day.stacks.empty() && totalWidth(minutes(day.total), totalSize) > pitch - 4);
    }
    // Totals too wide for their bars are turned rather than thinned out, so every day keeps its own.
    const int top = plotTop + (turned ? turnedHeadroom : 0);
    const int plotBottom = top + plotHeight;
    const int legendRows = static_cast<int>(data.projects.size()) + 2;
    scene.width = legendLeft + legendWidth + 16;
    // The taller side decides: the plot with its two lines of labels below, or the legend, whose
    // two extra rows make room for the rule and the total.
    scene.height = std::max(plotBottom + 52, top + legendRows * legendRow + 16);

    scene.rects.push_back(Rect{0, 0, scene.width, bandHeight, band, {}});
    addText(scene, 16, 29, QString::fromUtf8("Рабочее время по дням"), 18, Anchor::Start, white,
            Weight::Bold);
    // The shown dates are compared, not the times, so two moments of one day read as a single
    // date.
    const QString period = displayDate(caption.periodFrom) == displayDate(caption.periodTo)
                               ? "за " + QString::fromStdString(displayDate(caption.periodFrom))
                               : "с " + QString::fromStdString(displayDate(caption.periodFrom)) + " по " +
                                     QString::fromStdString(displayDate(caption.periodTo));
    addText(scene, scene.width - 16, 29, period, 14, Anchor::End, white);
    QString filters;
    if (!caption.projectFilter.empty()) {
        filters += QString::fromUtf8("Проект: ") + name(caption.projectFilter, "");
    }
    if (!caption.taskFilter.empty()) {
        filters +=
            (filters.isEmpty() ? "" : "   ") + QString::fromUtf8("Задача: ") + name(caption.taskFilter, "");
    }
    if (!filters.isEmpty()) {
        addText(scene, 16, bandHeight + 20, filters, 12, Anchor::Start, ink);
    }

    std::int64_t longest = 0;
    for (const ChartData::Day& day : data.days) {
        std::int64_t positive = 0;
        for (const ChartData::Stack& stack : day.stacks) {
            // A negative stack is drawn without height, so it must not lower the day here either;
            // the scale has to fit the positive minutes piled up.
            positive += std::max<std::int64_t>(stack.minutes, 0);
        }
        longest = std::max(longest, positive);
    }
    // For a longest day of 482 minutes the hours round up to 9, the step is 2, and five lines of
    // 120 minutes give a scale of 600, topped by 10 hours. The lower bounds of 1 keep the scale
    // above zero when there is nothing to show.
    const int step = hourStep(std::max<std::int64_t>((longest + 59) / 60, 1));
    const std::int64_t lines = std::max<std::int64_t>((longest + step * 60 - 1) / (step * 60), 1);
    const std::int64_t scale = lines * step * 60;
    // Pixels count downwards, hence the subtraction: 0 lands on plotBottom and the full scale on
    // top. On a scale of 600, 482 minutes stand 482 * 320 / 600 = 257 pixels high.
    const auto yOf = [&](std::int64_t minutes) {
        return plotBottom - static_cast<int>(minutes * plotHeight / scale);
    };

    // Shading goes in before the grid so that the lines stay visible across it.
    for (int i = 0; i < days; ++i) {
        if (data.days[i].weekend) {
            scene.rects.push_back(Rect{plotLeft + i * pitch, top, pitch, plotHeight, weekendShade, {}});
        }
    }
    for (std::int64_t k = 0; k <= lines; ++k) {
        const int y = yOf(k * step * 60);
        scene.rects.push_back(Rect{plotLeft, y, plotWidth, 1, k == 0 ? axis : grid, {}});
        addText(scene, plotLeft - 8, y + 4, QString::number(k * step) + QString::fromUtf8(" ч"), 11,
                Anchor::End, axis);
    }

    const int barWidth = std::max(pitch * 3 / 5, 8);
    for (int i = 0; i < days; ++i) {
        const ChartData::Day& day = data.days[i];
        const int left = plotLeft + i * pitch + (pitch - barWidth) / 2;
        const int centre = plotLeft + i * pitch + pitch / 2;
        std::int64_t below = 0;
        for (const ChartData::Stack& stack : day.stacks) {
            const std::int64_t minutes = std::max<std::int64_t>(stack.minutes, 0);
            // The height is the difference of two rounded positions, not a rounded height of its
            // own, so neighbouring stacks meet without gaps or overlaps.
            const int stackTop = yOf(below + minutes);
            scene.rects.push_back(Rect{left, stackTop, barWidth, yOf(below) - stackTop,
                                       projectColour(stack.project), stackTip(data, day, stack),
                                       projectHatch(stack.project)});
            below += minutes;
        }
        if (!day.stacks.empty() && turned) {
            // The glyphs stand left of a turned baseline; a third of the size centres them on the bar.
            scene.texts.push_back(Text{centre + turnedSize / 3, yOf(below) - 4, minutes(day.total),
                                       turnedSize, true, Anchor::Start, ink, true});
        } else if (!day.stacks.empty()) {
            addText(scene, centre, yOf(below) - 6, minutes(day.total), totalSize, Anchor::Middle, ink,
                    Weight::Bold);
        }
        std::tm parts{};
        toLocal(day.time, parts);
        const QColor labelColour = day.weekend ? band : ink;
        // Dates are kept at least 40 pixels apart: a pitch of 20 gives (40 + 19) / 20 = 2, so
        // every second day is dated, and a pitch of 16 dates every third. The weekday below is
        // drawn for each day.
        if (pitch >= 40 || i % ((40 + pitch - 1) / pitch) == 0) {
            addText(scene, centre, plotBottom + 18,
                    QString::fromStdString(displayDate(day.time).substr(0, 5)), 11, Anchor::Middle,
                    labelColour);
        }
        addText(scene, centre, plotBottom + 34, QString::fromUtf8(weekdays[parts.tm_wday]),
                pitch >= 24 ? 11 : 8, Anchor::Middle, labelColour);
    }
    if (data.projects.empty()) {
        addText(scene, plotLeft + plotWidth / 2, top + plotHeight / 2,
                QString::fromUtf8("Нет записей за период"), 14, Anchor::Middle, axis);
    }

    addText(scene, legendLeft, top - 12, QString::fromUtf8("Проекты"), 13, Anchor::Start, ink, Weight::Bold);
    addText(scene, legendLeft + legendWidth, top - 12, QString::fromUtf8("ч.:м."), 11, Anchor::End, axis);
    int y = top;
    for (size_t p = 0; p < data.projects.size(); ++p) {
        const QString shown = name(data.projects[p], "(без проекта)");
        const QString full = fullName(data.projects[p], "(без проекта)");
        if (shown != full) {
            // Invisible on the white legend; it only carries the full name to the pointer.
            scene.rects.push_back(Rect{legendLeft, y, legendWidth, legendRow, white, full});
        }
        // Pushed after the white shape, which would otherwise cover it. The swatch has no tip, so
        // tipAt passes on to the shape beneath.
        scene.rects.push_back(Rect{legendLeft, y + 4, 14, 14, projectColour(p), {}, projectHatch(p)});
        addText(scene, legendLeft + 22, y + 16, shown, 12, Anchor::Start, ink);
        addText(scene, legendLeft + legendWidth, y + 16, minutes(data.projectTotals[p]), 12, Anchor::End,
                ink);
        y += legendRow;
    }
    scene.rects.push_back(Rect{legendLeft, y + 4, legendWidth, 1, axis, {}});
    addText(scene, legendLeft, y + 20, QString::fromUtf8("Итого"), 12, Anchor::Start, ink, Weight::Bold);
    addText(scene, legendLeft + legendWidth, y + 20, minutes(data.total), 12, Anchor::End, ink, Weight::Bold);
    return scene;
}

std::vector<QRect> ChartScene::hatchLines(Hatch hatch)
{
    // With a tile of 6 pixels the lines fill its last two rows or columns, 4 and 5, leaving four
    // clear between lines.
    const QRect row(0, hatchTile - 2, hatchTile, 2);
    const QRect column(hatchTile - 2, 0, 2, hatchTile);
    switch (hatch) {
    case Hatch::Rows:
        return {row};
    case Hatch::Columns:
        return {column};
    case Hatch::Grid:
        return {row, column};
    case Hatch::None:
        break;
    }
    return {};
}

QString ChartScene::tipAt(int x, int y) const
{
    // The far edges are excluded, so touching shapes do not both claim a pixel. Shapes without a
    // tip are passed over and do not hide the tip of one below.
    for (auto rect = rects.rbegin(); rect != rects.rend(); ++rect) {
        if (!rect->tip.isEmpty() && x >= rect->x && x < rect->x + rect->width && y >= rect->y &&
            y < rect->y + rect->height) {
            return rect->tip;
        }
    }
    return {};
}

} // namespace zelta
