#pragma once
// How every C++ tool of the project reads its command line, so they all answer alike: `--help` prints the
// usage before anything runs; an unknown option, a missing value or a bad number gives one line naming it
// and exit status 2; a path is taken against the folder the tool was started from.

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace command_line {

/// The exit statuses: the job done, the job failed, the command line refused.
inline constexpr int kDone = 0;
inline constexpr int kFailed = 1;
inline constexpr int kRefused = 2;

/// The path as an absolute one, a relative path taken against the current working folder.
inline std::string absolutePath(const std::string& path)
{
    if (path.empty())
        return path;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

/// The whole text as a number within [lowest, highest].
inline std::optional<long long> wholeNumber(const std::string& text, long long lowest, long long highest)
{
    if (text.empty() || text.front() == ' ')
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long long number = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || number < lowest || number > highest)
        return std::nullopt;
    return number;
}

class Parser {
public:
    /// `usage` is printed as it stands for --help, after "usage: ".
    Parser(std::string program, std::string usage) : program_(std::move(program)), usage_(std::move(usage)) {}

    /// An option without a value.
    Parser& flag(const std::string& name, bool& target)
    {
        options_.push_back({name, false, [&target](const std::string&) {
                                target = true;
                                return std::string();
                            }});
        return *this;
    }

    Parser& text(const std::string& name, std::string& target)
    {
        return each(name, [&target](const std::string& value) {
            target = value;
            return std::string();
        });
    }

    /// A path, made absolute against the working folder.
    Parser& path(const std::string& name, std::string& target)
    {
        return each(name, [&target](const std::string& value) {
            target = absolutePath(value);
            return std::string();
        });
    }

    /// A file that must be there to be read, made absolute against the working folder.
    Parser& file(const std::string& name, std::string& target)
    {
        return each(name, [&target, name](const std::string& value) {
            target = absolutePath(value);
            std::FILE* file = std::fopen(target.c_str(), "rb");
            if (!file || std::filesystem::is_directory(target)) {
                if (file)
                    std::fclose(file);
                return name + " names no readable file: " + value;
            }
            std::fclose(file);
            return std::string();
        });
    }

    template <typename Number>
    Parser& number(const std::string& name, Number& target, long long lowest, long long highest)
    {
        return each(name, [&target, name, lowest, highest](const std::string& value) {
            const auto number = wholeNumber(value, lowest, highest);
            if (!number)
                return name + " needs a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest)
                    + ", not \"" + value + "\"";
            target = static_cast<Number>(*number);
            return std::string();
        });
    }

    /// An option with a value that `take` checks and keeps; it returns what is wrong, or an empty text.
    /// The option may repeat; each value goes to `take`.
    Parser& each(const std::string& name, std::function<std::string(const std::string&)> take)
    {
        options_.push_back({name, true, std::move(take)});
        return *this;
    }

    /// The words that are not options, in order, each a path when `paths` says so. `names` name them in errors;
    /// the first `required` of them must be given (all when left out).
    Parser& positionals(std::vector<std::string>& targets, std::vector<std::string> names, bool paths,
                        std::size_t required = static_cast<std::size_t>(-1))
    {
        positionals_ = &targets;
        positionalNames_ = std::move(names);
        positionalPaths_ = paths;
        requiredPositionals_ = std::min(required, positionalNames_.size());
        return *this;
    }

    /// Reads argv[first..]; empty to go on, else the exit status the tool ends with (help shown or refused).
    std::optional<int> parse(int argc, char** argv, int first = 1)
    {
        for (int i = first; i < argc; ++i)
            if (std::string(argv[i]) == "--help") {
                printUsage(stdout);
                return kDone;
            }
        for (int i = first; i < argc; ++i) {
            const std::string word = argv[i];
            if (word.size() > 1 && word[0] == '-') {
                const Option* option = find(word);
                if (!option)
                    return refuse("unknown option \"" + word + "\"");
                std::string value;
                if (option->takesValue) {
                    if (i + 1 >= argc)
                        return refuse(word + " needs a value");
                    value = argv[++i];
                }
                if (const std::string problem = option->take(value); !problem.empty())
                    return refuse(problem);
                continue;
            }
            if (!positionals_ || positionals_->size() >= positionalNames_.size())
                return refuse("unexpected argument \"" + word + "\"");
            positionals_->push_back(positionalPaths_ ? absolutePath(word) : word);
        }
        if (positionals_ && positionals_->size() < requiredPositionals_)
            return refuse("missing the " + positionalNames_[positionals_->size()]);
        return std::nullopt;
    }

    /// One line naming what is wrong with the command line; the status to exit with.
    int refuse(const std::string& problem) const
    {
        std::fprintf(stderr, "%s: %s (--help shows the usage)\n", program_.c_str(), problem.c_str());
        return kRefused;
    }

    /// One line saying why the job failed; the status to exit with.
    int fail(const std::string& problem) const
    {
        std::fprintf(stderr, "%s: %s\n", program_.c_str(), problem.c_str());
        return kFailed;
    }

    void printUsage(std::FILE* to) const { std::fprintf(to, "usage: %s\n", usage_.c_str()); }

private:
    struct Option {
        std::string name;
        bool takesValue;
        std::function<std::string(const std::string&)> take;
    };

    const Option* find(const std::string& name) const
    {
        for (const Option& option : options_)
            if (option.name == name)
                return &option;
        return nullptr;
    }

    std::string program_;
    std::string usage_;
    std::vector<Option> options_;
    std::vector<std::string>* positionals_ = nullptr;
    std::vector<std::string> positionalNames_;
    bool positionalPaths_ = false;
    std::size_t requiredPositionals_ = 0;
};

} // namespace command_line
