#pragma once
// Reads a file of behaviour cases (tests/cases/*.tsv): one case a line,
// tab-separated cells; blank lines and lines starting with '#' are skipped.

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

struct BehaviourCase {
    int line = 0; // in the file, for the failure message
    std::vector<std::string> cells;

    const std::string& at(std::size_t i) const {
        static const std::string none;
        return i < cells.size() ? cells[i] : none;
    }
    // A cell of pieces separated by `separator` (" / " between rows).
    std::vector<std::string> pieces(std::size_t i, const std::string& separator) const {
        std::vector<std::string> out;
        const std::string& cell = at(i);
        for (std::size_t start = 0; start <= cell.size();) {
            const std::size_t end = std::min(cell.find(separator, start), cell.size());
            out.push_back(cell.substr(start, end - start));
            start = end + separator.size();
        }
        return out;
    }
    // A cell of text, "\n" standing for a new line.
    std::string text(std::size_t i) const {
        std::string out;
        const std::string& cell = at(i);
        for (std::size_t k = 0; k < cell.size(); ++k) {
            if (cell[k] == '\\' && k + 1 < cell.size() && cell[k + 1] == 'n') {
                out += '\n';
                ++k;
            } else {
                out += cell[k];
            }
        }
        return out;
    }
    // A cell of numbers separated by spaces.
    std::vector<std::string> words(std::size_t i) const {
        std::vector<std::string> out;
        std::istringstream in(at(i));
        for (std::string word; in >> word;)
            out.push_back(word);
        return out;
    }
};

inline std::vector<BehaviourCase> ReadBehaviourCases(const std::string& name) {
    const std::string path = std::string(KORVALE_CASES) + "/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::vector<BehaviourCase> cases;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        BehaviourCase c;
        c.line = number;
        std::size_t start = 0;
        while (true) {
            const std::size_t tab = line.find('\t', start);
            c.cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        cases.push_back(std::move(c));
    }
    return cases;
}
