/*
 * Shows the high-score table as a fixed grid of text cells, one row per place, with place, name
 * and score columns. The constructor looks up every cell by path once. Each time a new score is
 * shown, ShowNewScore labels the button by who opened the window, toggles the no-records text, and
 * refills every row through FillRow. Rows past the table's entry count get no entry and are
 * hidden.
 */
#include "game/windows/menus/GUIHighScoresWindow.h"

#include "framework/windows/WindowResult.h"
#include "framework/windows/WindowSource.h"
#include "gui_tools/controls/GUITextControl.h"

#include <string>

namespace Tamrisk {

namespace {

using GameFramework::HighScoresTable;
using GameFramework::WindowResult;

// Only this one category of the table is ever read.
constexpr Halvard::u32 kCategory = 0;
// Path suffixes in column order; each cell's path is the row's record prefix plus one of these.
constexpr const char* kColumnNames[GUIHighScoresWindow::kColumnCount] = {"/place", "/name", "/score"};

} // namespace

GUIHighScoresWindow::GUIHighScoresWindow(Halvard::Engine* engine, GameFramework::SoundSet* sounds,
                                         HighScoresTable* highScores, GameData* resources,
                                         GUITools::GUIToolManager* tools, GUIMenuWindowManager* manager,
                                         Halvard::GUIWindow* parent)
    : GUIButtonRowWindow({engine, sounds, resources, tools, manager, parent}, kDescriptionName,
                         {{"/window/button_0", WindowResult::kMainMenu}}, highScores)
{
    // Any of these controls may be missing from the description; every later use checks for null.
    buttonTitle_ = GetTextControl(GetName() + "/window/button_0/title");
    noRecords_ = GetTextControl(GetName() + "/window/no_records");
    for (std::size_t row = 0; row < kRowCount; ++row) {
        const std::string prefix = GetName() + "/window/record_" + std::to_string(row);
        for (std::size_t column = 0; column < kColumnCount; ++column)
            cells_[row][column] = GetTextControl(prefix + kColumnNames[column]);
        // Name cells cut long names to fit the row.
        if (cells_[row][kName] != nullptr)
            cells_[row][kName]->SetCutting(true);
    }
}

// The base's show stores the opener and the entry; the texts are filled
// before the menu window takes the screen, which shows what is enabled.
void GUIHighScoresWindow::ShowNewScore(Halvard::u32 opener, const HighScoresTable::Entry* entry)
{
    GUIHighScoresWindowBase::ShowNewScore(opener, entry);
    if (buttonTitle_ != nullptr)
        buttonTitle_->SetText(opener == GameFramework::WindowSource::kMainMenu ? "common/back" : "common/continue");
    const Halvard::u32 count = GetHighScores()->GetEntryCount(kCategory);
    if (noRecords_ != nullptr)
        EnableControl(noRecords_, count == 0);
    for (std::size_t row = 0; row < kRowCount; ++row)
        FillRow(row, row < count ? GetHighScores()->GetEntry(kCategory, static_cast<Halvard::u32>(row)) : nullptr);
}

void GUIHighScoresWindow::FillRow(std::size_t row, const HighScoresTable::Entry* entry)
{
    // Places are one-based: row 0 shows "1.".
    const std::wstring texts[kColumnCount] = {
        entry != nullptr ? std::to_wstring(row + 1) + L"." : std::wstring(),
        entry != nullptr ? entry->name : std::wstring(),
        entry != nullptr ? std::to_wstring(entry->score) : std::wstring()};
    // Only the entry just added, matched by pointer, gets the highlight font.
    const char* font = entry != nullptr && entry == GetNewEntry() ? "common_1" : "common_0";
    for (std::size_t column = 0; column < kColumnCount; ++column) {
        GUITools::GUITextControl* cell = cells_[row][column];
        if (cell == nullptr)
            continue;
        // Empty rows are disabled and keep their old text, which is not shown.
        EnableControl(cell, entry != nullptr);
        if (entry == nullptr)
            continue;
        // Setting a font lays the text out again, so it is set only on a change.
        if (cell->GetFontName() != font)
            cell->SetFont(font);
        cell->SetRawText(texts[column]);
    }
}

} // namespace Tamrisk
