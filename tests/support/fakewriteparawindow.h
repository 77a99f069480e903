/*
 * Records what the dialog core sends to its window, so a test can read it back without a display.
 * Groups stay in the order added, while items are keyed by their id and point to their group by
 * number. Texts written by the core replace the item's stored text, which GetItemText then
 * returns.
 */
#pragma once
// Stands in for the parameter dialog's window: keeps the grids' contents as
// the core builds them, the texts it writes, the marks and the progress bar.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dialogs/writepara.h"

class FakeWriteParaWindow : public IWriteParaWindow {
  public:
    struct Group {
        int grid;
        // The group number given to AddGroup; Item::group refers to it.
        int slot;
        std::string name;
        bool valueList;
    };
    struct Item {
        int group;
        std::string name;
        std::string description;
        std::string text;
        bool refused = false;
    };

    void SetGridHeader(int grid, const std::string& title, int width) override {
        headers[grid] = {title, width};
    }
    void AddGroup(int grid, int group, const std::string& name, bool valueList) override {
        groups.push_back({grid, group, name, valueList});
    }
    void AddItem(int group, int item, const std::string& name, const std::string& description,
                 const std::string& text) override {
        // Adding an id again replaces the whole entry and clears its refused mark.
        items[item] = {group, name, description, text};
    }
    void AllowForText(int item, const std::string& text) override {
        // Texts gather in a set per item, so allowing the same text twice leaves one entry.
        allowedTexts[item].insert(text);
    }
    void SetItemText(int item, const std::string& text) override {
        // An id that was never added gets an entry here with an empty name and group 0, which
        // ItemsIn(0) then counts.
        items[item].text = text;
        // Counts only later writes; the initial text passed to AddItem is not included.
        ++textWrites;
    }
    std::string GetItemText(int item) const override {
        const auto it = items.find(item);
        return it == items.end() ? std::string() : it->second.text;
    }
    void MarkItem(int item, bool refused) override { items[item].refused = refused; }
    void SetProgress(int position) override { progress.push_back(position); }

    // The top-level groups of one grid, in the order they were added.
    std::vector<std::string> GroupsOf(int grid) const {
        std::vector<std::string> names;
        for (const Group& g : groups)
            if (g.grid == grid)
                names.push_back(g.name);
        return names;
    }
    int ItemsIn(int slot) const {
        int n = 0;
        for (const auto& [id, item] : items) n += item.group == slot ? 1 : 0;
        return n;
    }
    int Find(const std::string& name) const {
        // The map is ordered by id, so when several items share a name the lowest id is returned.
        for (const auto& [id, item] : items)
            if (item.name == name)
                return id;
        return -1;
    }

    std::map<int, std::pair<std::string, int>> headers;
    std::vector<Group> groups;
    std::map<int, Item> items;
    std::map<int, std::set<std::string>> allowedTexts;
    std::vector<int> progress;
    int textWrites = 0;
};
