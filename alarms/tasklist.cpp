/*
 * Answers whether a wanted title is among the system's running tasks by bringing both sides to one
 * trimmed, upper-case form and searching a cached list, which is refilled from the alarm host on
 * the first question after it was marked stale.
 */
#include "alarms/tasklist.h"

#include "alarms/alarm_host.h"

#include <cctype>

namespace {

// Used by the monitor thread only.
std::vector<std::string> taskTitles;
bool taskTitlesFresh = false;

}  // namespace

const std::vector<std::string>& TaskTitlesCache() { return taskTitles; }

void MarkTaskTitlesStale() { taskTitlesFresh = false; }

std::string NormaliseTaskTitle(std::string_view title) {
  const size_t first = title.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = title.find_last_not_of(' ');
  std::string out(title.substr(first, last - first + 1));
  // toupper is undefined for negative values, which a plain char above 127 can have.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool TitleMatches(const std::string& taskTitle, const std::string& wanted, bool exact) {
  return exact ? taskTitle == wanted : taskTitle.find(wanted) != std::string::npos;
}

void RefreshTaskTitles() {
  taskTitles.clear();
  if (AlarmHost* host = CurrentAlarmHost()) {
    for (const std::string& t : host->TaskTitles()) taskTitles.push_back(NormaliseTaskTitle(t));
  }
  // Set even without a host, so an empty list also counts as fresh until marked stale.
  taskTitlesFresh = true;
}

bool TaskTitleMatches(std::string_view title, bool exact) {
  if (!taskTitlesFresh) RefreshTaskTitles();
  const std::string wanted = NormaliseTaskTitle(title);
  for (const std::string& t : taskTitles) {
    if (TitleMatches(t, wanted, exact)) return true;
  }
  return false;
}
