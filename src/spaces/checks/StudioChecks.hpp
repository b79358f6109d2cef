#pragma once
#include <algorithm>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Error.hpp"

// The built-in regression suite of Spaces. Every check is a row of a group's table: its
// number, its requirement sentence and a condition over the values the group recorded. The
// catalogue walks an ordered table of groups; the first row that does not hold ends the run
// with its check error.
namespace glyphmere {
struct Family;
}

namespace glyphmere::StudioChecks {

inline constexpr const char* checkDomain = "QuillnestCheck";
inline constexpr const char* assertionFailed = "Assertion failed";

// Error("QuillnestCheck", message + " (StudioChecks:<number>)", number).
Error checkError(std::string_view message, int number);
// A failure of the suite's own preconditions: the bare message, code 1.
Error directFailure(const std::string& message, const char* domain = checkDomain);

// Evaluates condition once; throws the check error of number when it is false.
template <class Condition>
void verify(Condition&& condition, std::string_view message, int number) {
    if (!std::forward<Condition>(condition)()) throw checkError(message, number);
}
template <class Condition>
void verify(Condition&& condition, int number) {
    verify(std::forward<Condition>(condition), assertionFailed, number);
}

// One check of a group over the values it recorded.
template <class Values>
struct Row {
    using Condition = std::function<bool(const Values&)>;
    using Detail = std::function<std::string(const Values&)>;

    Row(int number, std::string message, Condition holds, Detail detail = nullptr)
        : number(number), message(std::move(message)), holds(std::move(holds)), detail(std::move(detail)) {}

    int number;
    std::string message;
    Condition holds;
    // The part of the sentence known only at run time (a file name), appended to message.
    Detail detail;
};

// A group's rows in check order.
template <class Values>
class Rows {
public:
    Rows(std::string group, std::vector<Row<Values>> rows)
        : group_(std::move(group)), rows_(std::move(rows)) {}

    // Evaluates the row of that number through verify; a number without a row is a fault of
    // the suite itself.
    void check(int number, const Values& values) const {
        auto row = std::find_if(rows_.begin(), rows_.end(),
                                [&](const Row<Values>& r) { return r.number == number; });
        if (row == rows_.end()) throw directFailure(group_ + " has no check " + std::to_string(number));
        std::string message = row->message;
        if (row->detail) {
            verify([&] { return row->holds(values); }, message + row->detail(values), number);
        } else {
            verify([&] { return row->holds(values); }, message, number);
        }
    }

    const std::string& group() const { return group_; }
    const std::vector<Row<Values>>& rows() const { return rows_; }
    std::vector<int> numbers() const {
        std::vector<int> numbers;
        for (const Row<Values>& row : rows_) numbers.push_back(row.number);
        return numbers;
    }

private:
    std::string group_;
    std::vector<Row<Values>> rows_;
};

// The check numbers of every row table of the Spaces side of the suite, by group name.
struct RowTable {
    std::string group;
    std::vector<int> numbers;
};
std::vector<RowTable> rowTables();

class Run;

// One group of the catalogue: the number of its first check and what it does.
struct Group {
    int firstCheck = 0;
    std::function<void(Run&)> run;
};

// Runs the groups in order on the installed families, then prints the PASS line on out.
// Throws the first failure; the run-scoped folders and suites are released on every way out.
// The catalogue's own table of groups is app/checks/StudioChecksCatalogue.hpp's, where groups
// that drive the Library and Dizivadevu Vodazi too can be reached.
void run(const std::vector<Family>& catalog, const std::vector<Group>& groups, std::ostream& out);

// The catalogue's closing line for the number of canvases the template sweep laid out.
std::string passLine(int sweptCanvases);

}  // namespace glyphmere::StudioChecks
