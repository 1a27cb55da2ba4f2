// The floors of the tree, held against its includes: nothing includes a
// file of a higher floor or of another program family, the kits' subjects
// include one another without a circle, and no files include each other
// in a circle.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The floor of each top folder, lowest first; folders of one floor above
// the kits are program families, which never include one another.
const std::map<std::string, int> floors = {
    {"platform", 1}, {"common", 2},  {"kits", 3},  {"startup", 4}, {"entry", 4},
    {"reports", 4},  {"queries", 4}, {"tools", 5}, {"tests", 6},   {"bench", 6},
};
constexpr int kits_floor = 3;
constexpr int families_floor = 4;

// The room of a file: its top folder, or for a kit its subject folder.
std::string room_of(const std::string& path) {
  const auto slash = path.find('/');
  if (slash == std::string::npos) return "";
  const std::string top = path.substr(0, slash);
  if (top != "kits") return top;
  const auto next = path.find('/', slash + 1);
  return next == std::string::npos ? top : path.substr(0, next);
}

int floor_of(const std::string& room) {
  const auto top = room.substr(0, room.find('/'));
  const auto it = floors.find(top);
  return it == floors.end() ? 0 : it->second;
}

// Every "..." include of every source file under root whose target is a
// file of the tree, as paths relative to root.
std::map<std::string, std::vector<std::string>> includes_under(const fs::path& root) {
  std::map<std::string, std::vector<std::string>> graph;
  const std::regex include_line{R"re(^\s*#\s*include\s+"([^"]+)")re"};
  for (const auto& [folder, floor] : floors) {
    (void)floor;
    if (!fs::is_directory(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp" && ext != ".in")) continue;
      const std::string file = fs::relative(entry.path(), root).generic_string();
      auto& targets = graph[file];
      std::ifstream in(entry.path());
      std::string line;
      std::smatch m;
      while (std::getline(in, line))
        if (std::regex_search(line, m, include_line) && fs::is_regular_file(root / m[1].str()))
          targets.push_back(m[1].str());
    }
  }
  return graph;
}

// Each fault as a line: "a -> b: why".
std::vector<std::string> floor_faults(const std::map<std::string, std::vector<std::string>>& graph) {
  std::vector<std::string> faults;
  std::map<std::string, std::set<std::string>> kit_edges;
  for (const auto& [file, targets] : graph) {
    const auto from = room_of(file);
    for (const auto& target : targets) {
      const auto to = room_of(target);
      if (from == to) continue;
      const int f = floor_of(from), t = floor_of(to);
      if (t > f) faults.push_back(file + " -> " + target + ": runs up a floor");
      else if (t == f && f == families_floor)
        faults.push_back(file + " -> " + target + ": across two program families");
      else if (t == f && f == kits_floor) kit_edges[from].insert(to);
    }
  }
  // The kits' subjects: a circle between two of them is a circle of their libraries.
  std::map<std::string, int> state;
  std::function<void(const std::string&, std::vector<std::string>&)> visit = [&](const std::string& room,
                                                                                 std::vector<std::string>& path) {
    state[room] = 1;
    path.push_back(room);
    for (const auto& next : kit_edges[room]) {
      if (state[next] == 1) {
        std::string ring;
        for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it) ring += *it + " -> ";
        faults.push_back(ring + next + ": kits in a circle");
      } else if (state[next] == 0) {
        visit(next, path);
      }
    }
    path.pop_back();
    state[room] = 2;
  };
  for (const auto& [room, edges] : kit_edges) {
    (void)edges;
    std::vector<std::string> path;
    if (state[room] == 0) visit(room, path);
  }
  return faults;
}

// Files that include each other in a circle, each circle once.
std::vector<std::string> include_circles(const std::map<std::string, std::vector<std::string>>& graph) {
  std::vector<std::string> circles;
  std::map<std::string, int> state;
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& file) {
    state[file] = 1;
    path.push_back(file);
    if (const auto it = graph.find(file); it != graph.end()) {
      for (const auto& next : it->second) {
        if (state[next] == 1) {
          std::string ring;
          for (auto p = std::find(path.begin(), path.end(), next); p != path.end(); ++p) ring += *p + " -> ";
          circles.push_back(ring + next);
        } else if (state[next] == 0) {
          visit(next);
        }
      }
    }
    path.pop_back();
    state[file] = 2;
  };
  for (const auto& [file, targets] : graph) {
    (void)targets;
    if (state[file] == 0) visit(file);
  }
  return circles;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& line : lines) all += "  " + line + "\n";
  return all;
}

TEST(IncludeFloors, TheTreeKeepsItsFloors) {
  const auto graph = includes_under(SOURCE_DIR);
  ASSERT_GT(graph.size(), 100u);  // the tree was found
  const auto faults = floor_faults(graph);
  EXPECT_TRUE(faults.empty()) << joined(faults);
  const auto circles = include_circles(graph);
  EXPECT_TRUE(circles.empty()) << joined(circles);
}

// The check itself, on a small tree with one fault of each kind.
TEST(IncludeFloors, TheCheckFindsEachKindOfFault) {
  const fs::path root = fs::temp_directory_path() / ("include-floors-" + std::to_string(::getpid()));
  fs::remove_all(root);
  const std::map<std::string, std::string> files = {
      {"common/a.hpp", "#include \"kits/tender/t.hpp\"\n"},  // up a floor
      {"kits/tender/t.hpp", "#include \"kits/orders/o.hpp\"\n"},
      {"kits/orders/o.hpp", "#include \"kits/tender/u.hpp\"\n"},  // tender <-> orders
      {"kits/tender/u.hpp", "#include <vector>\n"},
      {"entry/e.cpp", "#include \"reports/r.hpp\"\n#include \"kits/tender/u.hpp\"\n"},  // across families
      {"reports/r.hpp", "#include \"reports/s.hpp\"\n"},
      {"reports/s.hpp", "  #include \"reports/r.hpp\"\n"},  // a circle of files
      {"tools/x.cpp", "#include \"entry/e.cpp\"\n#include \"missing/m.hpp\"\n"},
  };
  for (const auto& [path, text] : files) {
    fs::create_directories((root / path).parent_path());
    std::ofstream(root / path) << text;
  }
  const auto graph = includes_under(root);
  const std::vector<std::string> expected_faults = {
      "common/a.hpp -> kits/tender/t.hpp: runs up a floor",
      "entry/e.cpp -> reports/r.hpp: across two program families",
      "kits/orders -> kits/tender -> kits/orders: kits in a circle",
  };
  EXPECT_EQ(floor_faults(graph), expected_faults);
  EXPECT_EQ(include_circles(graph), std::vector<std::string>{"reports/r.hpp -> reports/s.hpp -> reports/r.hpp"});
  fs::remove_all(root);
}

}  // namespace
