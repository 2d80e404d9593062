// The match of note associations against the system's task list, with a cache of
// the list's titles that the monitor refreshes at most once per pass.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The cached titles, trimmed and in upper case, in task-list order. Every title
// of the list is kept, however long the list is.
const std::vector<std::string>& TaskTitlesCache();

// Marks the cache stale (the start of every monitor pass).
void MarkTaskTitlesStale();
// Refills the cache from the task list and marks it fresh.
void RefreshTaskTitles();
// True when a task title matches the association title: equal (exact) or holding
// it, both trimmed of blanks and compared without case. Refreshes a stale cache.
bool TaskTitleMatches(std::string_view title, bool exact);

// The comparison itself, on one normalised task title.
std::string NormaliseTaskTitle(std::string_view title);
bool TitleMatches(const std::string& taskTitle, const std::string& wanted, bool exact);
