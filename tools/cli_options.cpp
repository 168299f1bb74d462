/*
 * Holds the tables of commands and options and everything driven by them: finding a command,
 * parsing its arguments into a TCliRequest and building the usage text. ParseArguments looks each
 * option up, checks that the command takes it, finds its value and lets Apply store it in the
 * request. A problem is printed to standard error where it is found and ends the parse with
 * nullopt. Since parsing and usage text read the same tables, a new row shows up in both.
 */
#include "tools/cli_options.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <numeric>

#include "naming/field_values.h"
#include "naming/name_sources.h"
#include "tools/cli_commands.h"
#include "tools/text_escape.h"

namespace quorvane::cli {
namespace {

// Counted before Indented adds its spaces, so a wrapped line in the usage text can be longer than
// this.
constexpr std::size_t kUsageWidth = 98;

// Listed in the order the usage text prints them. The two numbers at the end are the fewest and
// most paths: main refuses too few, ParseArguments too many. The journal of undo counts as a path,
// hence 0 to 1.
const TCommand kCommands[] = {
    {"plan", "[OPTION]... [--] PATH...",
     "Adds each PATH that is a document with summary properties, as the window's \"Add..\" does,\n"
     "generates the new names and prints one row per document: folder, original name, new name.",
     Plan, 1, kAnyNumberOfPaths},
    {"rename", "[OPTION]... [--] PATH...",
     "Plans and prints the rows as plan does, then renames each document in its own folder,\n"
     "first row to last, never replacing an existing file.",
     Rename, 1, kAnyNumberOfPaths},
    {"props", "[OPTION]... [--] PATH...",
     "Prints one JSON object per path: whether it qualifies, and its summary properties or\n"
     "the reason it does not (\"not found\", \"folder\", \"not a document\", \"no summary properties\",\n"
     "\"needs a password\").",
     Props, 1, kAnyNumberOfPaths},
    {"undo", "[--list] [JOURNAL]",
     "Gives the documents of a rename their old names back, last move first, from JOURNAL or the\n"
     "newest journal not undone yet; never replaces a file. --list shows every journal instead.",
     Undo, 0, 1},
};

// Ties a row of kOptions to its case in Apply. A new id needs both: Apply has no default case and
// returns true after the switch, so without a case the option would be accepted and do nothing.
enum class TOptionId {
  Field,
  Prefix,
  Suffix,
  Delimiter,
  NoAutoIncrement,
  NumberWhenTaken,
  KeepPlaceholders,
  MaxLength,
  IsoDates,
  KeepUnnamed,
  Passes,
  Json,
  Verbose,
  KeepGoing,
  Recursive,
  Heading,
  Ocr,
  NoJournal,
  List,
  Help
};

// An empty valueName is what makes an option a switch: ParseArguments then refuses "--name=value"
// and leaves the next argument alone.
struct TOption {
  TOptionId id;
  std::string_view name;       // "--field"
  std::string_view shortName;  // "-r", or "" for none
  std::string_view valueName;  // "LABEL", or "" for a switch
  std::string_view commands;   // the names of the commands that take it, separated by spaces
  std::string_view help;
};

// The order here is the order in the usage text. Line breaks inside a help text are written by
// hand, and UsageText indents the lines after them.
const TOption kOptions[] = {
    {TOptionId::Field, "--field", "", "LABEL", "plan rename",
     "add this field's value to the name; repeat for more fields, in order. \"Title|Heading\" takes\n"
     "the first of these fields that gives a value"},
    {TOptionId::Prefix, "--prefix", "", "TEXT", "plan rename", "start every name with TEXT and a delimiter"},
    {TOptionId::Suffix, "--suffix", "", "TEXT", "plan rename", "end every name with TEXT, after a delimiter"},
    {TOptionId::Delimiter, "--delimiter", "", "TEXT", "plan rename",
     "put TEXT between the parts of a name (default \"_\"; may be empty)"},
    {TOptionId::NoAutoIncrement, "--no-auto-increment", "", "", "plan rename",
     "do not number the names (numbered by default: a delimiter and the first number free on disk\n"
     "and in the list)"},
    {TOptionId::NumberWhenTaken, "--number-when-taken", "", "", "plan rename",
     "number only the names that are taken, from 2 (Report.pdf, Report_2.pdf); a free name stays\n"
     "unnumbered"},
    {TOptionId::KeepPlaceholders, "--keep-placeholders", "", "", "plan rename",
     "keep Title, Subject and Heading values that are placeholders or producer strings (\"Untitled\",\n"
     "\"Slide 1\", \"paper.dvi\", ...); by default they count as no value"},
    {TOptionId::MaxLength, "--max-length", "", "N", "plan rename",
     "cut the text made of the fields after its last whole word within N characters (default 0:\n"
     "no limit); prefix, suffix, number and extension are not counted"},
    {TOptionId::IsoDates, "--iso-dates", "", "", "plan rename",
     "write dates as \"yyyy-mm-dd hh-mm\" (default \"dd-mm-yyyy hh-mm\")"},
    {TOptionId::KeepUnnamed, "--keep-unnamed", "", "", "plan rename",
     "a document to which no chosen field gives a value keeps its name (by default it gets the\n"
     "prefix, the suffix or \"A New Filename\")"},
    {TOptionId::Passes, "--passes", "", "N", "plan rename",
     "generate the names N times, as N clicks would (default 1; 0 or more); every N of 1 or more\n"
     "gives the same names"},
    {TOptionId::Json, "--json", "", "", "plan rename",
     "print each row as a JSON object {\"folder\": ..., \"original\": ..., \"new\": ...} instead of\n"
     "tab-separated texts"},
    {TOptionId::Verbose, "--verbose", "", "", "plan rename",
     "print each path that was passed over on standard error, with the reason: PATH<TAB>REASON"},
    {TOptionId::KeepGoing, "--keep-going", "", "", "plan rename",
     "when a document cannot be read, report it and go on with the others (exit status 2 at the end)"},
    {TOptionId::Recursive, "--recursive", "-r", "", "plan rename props",
     "take the documents under each folder among the paths, depth first, names in byte order;\n"
     "links to folders inside are not followed"},
    {TOptionId::Heading, "--heading", "", "", "props",
     "also read each document's heading, the title a reader sees on its first page or slide, and\n"
     "print it as \"Heading\""},
    {TOptionId::Ocr, "--ocr", "", "", "plan rename props",
     "read the heading of a scanned PDF page (no line of text that counts) by text recognition:\n"
     "seconds per such document"},
    {TOptionId::NoJournal, "--no-journal", "", "", "rename",
     "rename without writing a journal first (such a rename cannot be undone)"},
    {TOptionId::List, "--list", "", "", "undo",
     "list the journals, one line each: file, time, entries, undone or not undone"},
    {TOptionId::Help, "--help", "-h", "", "plan rename props undo", "print this text and exit"},
};

// The number of single-character insertions, deletions and substitutions that turn `a` into `b`.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  // One row of the distance table is enough. Before round i, row[j] is the distance from the first
  // i - 1 bytes of a to the first j bytes of b. Two swapped letters cost 2: "Titel" is 2 away from
  // "Title".
  std::vector<std::size_t> row(b.size() + 1);
  // From an empty a, the first j bytes of b take j insertions.
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // Keeps the previous round's row[j - 1], which is overwritten before the substitution for
    // column j needs it.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      // The three choices are dropping a[i - 1], inserting b[j - 1], and going on from the
      // diagonal, which costs nothing when the bytes are equal. row[j] still holds the previous
      // round's value here, row[j - 1] already this round's.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The window's field label nearest to `label` by edit distance, when it is near enough to be the
// one meant; nullopt for none. Of labels equally near, the first in the window's order.
std::optional<std::string_view> NearestFieldLabel(std::string_view label) {
  // Farther than this, a label is more likely another word than a slip of the keys.
  constexpr std::size_t kMostEdits = 3;
  std::optional<std::string_view> nearest;
  // Starting one above the limit lets a single "less than" do two jobs: a distance of 3 is
  // accepted and 4 is not, and a later label at the same distance does not displace an earlier
  // one. Letter case counts too, so "TITLE" is 4 edits from "Title" and too far from it.
  std::size_t nearestDistance = kMostEdits + 1;
  for (const std::string_view candidate : FieldLabels()) {
    const std::size_t distance = EditDistance(label, candidate);
    if (distance < nearestDistance) {
      nearest = candidate;
      nearestDistance = distance;
    }
  }
  return nearest;
}

// Why `label` will not do for --field; "" when it is one of the window's labels, which match exactly.
std::string FieldLabelProblem(const std::string& label) {
  const std::vector<std::string_view> labels = FieldLabels();
  if (std::find(labels.begin(), labels.end(), label) != labels.end()) return "";
  std::string problem = "unknown field '" + PlainText(label) + "'";
  if (const auto nearest = NearestFieldLabel(label)) problem += " (did you mean '" + std::string(*nearest) + "'?)";
  return problem;
}

// Why an item of --field will not do: the problem of its first label that is not one of the
// window's; "" when all are.
std::string FieldItemProblem(const std::string& item) {
  // An item such as "Title|Heading" holds several labels, and each must be known by itself.
  for (const std::string& label : ItemLabels(item)) {
    if (std::string problem = FieldLabelProblem(label); !problem.empty()) return problem;
  }
  return "";
}

// Reads a whole decimal number from 0 up to the largest int. from_chars skips no spaces and takes
// no plus sign, so " 5" and "+5" fail, as do "" and a number too large for int. "12x" stops before
// the end of the text, and "-1" is read but refused as negative.
std::optional<int> ParseCount(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// Sets what the option asks for from its value ("" for a switch); false when the value will not do.
bool Apply(TOptionId id, const std::string& value, TCliRequest& request) {
  // An option given again overwrites its earlier value, so the last --prefix counts; --field is
  // the exception and adds to a list.
  switch (id) {
    case TOptionId::Field:
      // ParseArguments has already checked the labels with FieldItemProblem. Each --field adds one
      // entry, in command line order, so the alternatives in "Title|Heading" stay together.
      request.settings.Labels.push_back(JoinedItem(ItemLabels(value)));
      break;
    case TOptionId::Prefix:
      request.settings.Prefix = value;
      break;
    case TOptionId::Suffix:
      request.settings.Suffix = value;
      break;
    case TOptionId::Delimiter:
      request.settings.Delimiter = value;
      break;
    case TOptionId::NoAutoIncrement:
      request.settings.AutoIncrement = false;
      break;
    case TOptionId::NumberWhenTaken:
      request.settings.NumberWhenTaken = true;
      break;
    case TOptionId::KeepPlaceholders:
      // The option names what to keep and the setting what to pass over, so the switch turns the
      // setting off.
      request.settings.PassOverPlaceholders = false;
      break;
    case TOptionId::MaxLength: {
      const auto length = ParseCount(value);
      if (!length) return false;
      // The cast cannot wrap, because ParseCount returns no negative number.
      request.settings.MaxLength = static_cast<std::size_t>(*length);
      break;
    }
    case TOptionId::KeepUnnamed:
      request.settings.KeepUnnamed = true;
      break;
    case TOptionId::IsoDates:
      request.settings.IsoDates = true;
      break;
    case TOptionId::Passes: {
      const auto passes = ParseCount(value);
      if (!passes) return false;
      request.passes = *passes;
      break;
    }
    case TOptionId::Json:
      request.json = true;
      break;
    case TOptionId::Verbose:
      request.verbose = true;
      break;
    case TOptionId::KeepGoing:
      request.keepGoing = true;
      break;
    case TOptionId::Recursive:
      request.recursive = true;
      break;
    case TOptionId::Heading:
      request.heading = true;
      break;
    case TOptionId::Ocr:
      request.headingOptions.readScannedPages = true;
      break;
    case TOptionId::NoJournal:
      request.journal = false;
      break;
    case TOptionId::List:
      request.list = true;
      break;
    case TOptionId::Help:
      request.help = true;
      break;
  }
  return true;
}

// Compares whole words of the list, not parts of them. For "plan rename props" and the command
// "props" it passes over two words and matches the third.
bool TakesOption(const TOption& option, std::string_view command) {
  std::string_view rest = option.commands;
  while (!rest.empty()) {
    const std::size_t space = rest.find(' ');
    if (rest.substr(0, space) == command) return true;
    // The last word has no space after it. Without this case npos + 1 would wrap to 0, rest would
    // stay the same and the loop would not end.
    rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
  }
  return false;
}

// The result points into kOptions and so stays valid; nullptr means no such option. The check for
// an empty short name keeps an empty name from matching the first option that has none.
const TOption* FindOption(std::string_view name) {
  for (const TOption& option : kOptions) {
    if (name == option.name || (!option.shortName.empty() && name == option.shortName)) return &option;
  }
  return nullptr;
}

// Lines after the first start with `indent`.
std::string Indented(std::string_view text, std::string_view indent) {
  // The first line gets no indent because the caller has already written what stands before it.
  std::string out;
  for (const char c : text) {
    out += c;
    if (c == '\n') out += indent;
  }
  return out;
}

// The parts separated by ", ", a line break instead of the space where a line would grow past `width`.
std::string JoinWrapped(const std::vector<std::string_view>& parts, std::size_t width) {
  std::string out;
  std::size_t lineStart = 0;
  for (const std::string_view part : parts) {
    if (!out.empty()) {
      out += ',';
      // The comma just added is counted, and the 1 is the space still to come. With width 8, "ab",
      // "cd" and "efg" give "ab, cd," and then "efg" on a new line, since 7 + 1 + 3 is over 8. A
      // part longer than the width is not cut but gets a line of its own.
      const bool fits = out.size() - lineStart + 1 + part.size() <= width;
      out += fits ? ' ' : '\n';
      // The new line begins after the break, so the break does not count towards its width.
      if (!fits) lineStart = out.size();
    }
    out += part;
  }
  return out;
}

}  // namespace

// Names must match exactly. The pointer leads into the static table, and nullptr tells main to
// report an unknown command.
const TCommand* FindCommand(std::string_view name) {
  for (const TCommand& command : kCommands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

// Expects the arguments after the command's name. Options and paths may be mixed, and paths keep
// their order. Too few paths is not an error here, so that main can answer a request for help
// first; on nullopt the reason has been printed and main adds the usage text.
std::optional<TCliRequest> ParseArguments(const TCommand& command, const Arguments& arguments) {
  TCliRequest request;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A lone "-" is a path like any other.
    if (optionsEnded || !argument.starts_with('-') || argument == "-") {
      request.paths.push_back(argument);
      continue;
    }
    if (argument == "--") {
      // Everything after this is a path, even when it starts with "-", and so is a second "--".
      optionsEnded = true;
      continue;
    }
    // Only long options are split, at the first "=": "--prefix=a=b" gives the value "a=b", while
    // "-r=x" is looked up whole and found unknown. Without "=", npos makes the name the whole
    // argument.
    const std::size_t equals = argument.starts_with("--") ? argument.find('=') : std::string::npos;
    const std::string name = argument.substr(0, equals);
    const TOption* option = FindOption(name);
    // An option that exists but belongs to another command gets the same message as one that does
    // not exist.
    if (option == nullptr || !TakesOption(*option, command.name)) {
      std::fprintf(stderr, "quorvane-cli %s: unknown option '%s'\n", std::string(command.name).c_str(), name.c_str());
      return std::nullopt;
    }
    std::string value;
    if (option->valueName.empty()) {
      // Tests for the "=" itself, so "--json=" is refused although its value is empty.
      if (equals != std::string::npos) {
        std::fprintf(stderr, "quorvane-cli: %s takes no value\n", name.c_str());
        return std::nullopt;
      }
    } else if (equals != std::string::npos) {
      // The value may be empty here: "--delimiter=" asks for no delimiter at all.
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      // Takes the next argument whatever it looks like, so "--prefix --json" sets the prefix to
      // "--json". Moving i on keeps the loop from reading the value again as an option or a path.
      value = arguments[++i];
    } else {
      std::fprintf(stderr, "quorvane-cli: %s needs a value\n", name.c_str());
      return std::nullopt;
    }
    // Checked before Apply, whose plain false could not carry the wrong label or the suggestion of
    // a near one.
    if (option->id == TOptionId::Field) {
      if (const std::string problem = FieldItemProblem(value); !problem.empty()) {
        std::fprintf(stderr, "quorvane-cli: %s\n", problem.c_str());
        return std::nullopt;
      }
    }
    // False comes from the two counts, --max-length and --passes; "--passes=-1" prints "'-1' will
    // not do for --passes N".
    if (!Apply(option->id, value, request)) {
      std::fprintf(stderr, "quorvane-cli: '%s' will not do for %s %s\n", value.c_str(), name.c_str(),
                   std::string(option->valueName).c_str());
      return std::nullopt;
    }
  }
  // Compared after the loop, when options and their values have been told apart from paths.
  if (request.paths.size() > command.maxPaths) {
    std::fprintf(stderr, "quorvane-cli %s: takes at most %zu path%s\n", std::string(command.name).c_str(),
                 command.maxPaths, command.maxPaths == 1 ? "" : "s");
    return std::nullopt;
  }
  return request;
}

// Commands, options and field labels come from their tables; the sections on output and exit
// status are fixed text and must be changed by hand when a command's behaviour changes.
std::string UsageText() {
  std::string text =
      "usage: quorvane-cli COMMAND [OPTION]... [--] PATH...\n"
      "       quorvane-cli --help | -h | help\n"
      "       quorvane-cli --version\n"
      "\n"
      "Renames documents after the summary properties stored inside them, as the window does:\n"
      "Word, Excel, PowerPoint and installer files old and new, OpenDocument files and PDFs,\n"
      "each known by its content, never by its extension.\n"
      "\n"
      "Commands:\n";
  for (const TCommand& command : kCommands) {
    // The six spaces passed to Indented equal those written before the summary, so its further
    // lines align with the first.
    text += "  " + std::string(command.name) + " " + std::string(command.operands) + "\n      " +
            Indented(command.summary, "      ") + "\n";
  }
  text += "\nOptions (options may stand anywhere before \"--\"; --NAME=VALUE works too):\n";
  for (const TOption& option : kOptions) {
    text += "  ";
    if (!option.shortName.empty()) text += std::string(option.shortName) + ", ";
    text += option.name;
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about " " + std::string(...).
    if (!option.valueName.empty()) text.append(" ").append(option.valueName);
    // Collected by asking TakesOption for each command, so the names appear in the order of
    // kCommands and a name in an option's list that is no command is not printed.
    std::vector<std::string_view> commands;
    for (const TCommand& command : kCommands) {
      if (TakesOption(option, command.name)) commands.push_back(command.name);
    }
    text += "  (" + JoinWrapped(commands, kUsageWidth) + ")\n      " + Indented(option.help, "      ") + "\n";
  }
  text +=
      "\n"
      "Field labels:\n  " +
      Indented(JoinWrapped(FieldLabels(), kUsageWidth), "  ") +
      ".\n"
      "  Labels match exactly; any other label is refused. \"Title|Heading\" (spaces around | allowed)\n"
      "  is one part of the name: the first of its fields that gives a value. A date the document does\n"
      "  not have adds nothing (nor its delimiter); Edit DateTime adds the editing time as 45m, 1h30m or\n"
      "  26h05m; control characters inside a value become one space, invisible and private-use ones\n"
      "  (zero-width characters, bidirectional controls, symbol-font glyphs) and leading dots go. A name longer than "
      "255 bytes with its number and\n"
      "  extension is cut at a character boundary; the number, suffix and extension stay whole.\n"
      "\n"
      "Output:\n"
      "  plan and rename print one line per row: folder, original name and new name, separated by tabs.\n"
      "  A backslash is written as \\\\ and each control character as \\xHH, so every line reads back\n"
      "  exactly. A failed rename is reported on standard error as \"Could not rename file:\" followed by\n"
      "  the old path; a document that cannot be read as PATH<TAB>MESSAGE. A path given again is\n"
      "  passed over; a document whose new name is its name is not renamed. When rename ends before\n"
      "  renaming (a document could not be read, a name cannot fit), it prints no rows, only the error\n"
      "  and \"quorvane-cli: nothing renamed\".\n"
      "\n"
      "Exit status:\n"
      "  0  all went well\n"
      "  1  rename: a rename failed; props: a document could not be read; undo: some entries could\n"
      "     not be restored\n"
      "  2  a wrong command, option, field label or number of paths; rename: the journal could not be\n"
      "     written; undo: nothing to undo or the journal cannot be read; plan, rename: a document or\n"
      "     folder could not be read (without --keep-going the command ends there and nothing is\n"
      "     renamed), or no name of at most 255 bytes can be made for a document (the command ends\n"
      "     there and nothing is renamed)\n";
  return text;
}

// QUORVANE_VERSION must be a string literal, since it is joined to its neighbours at compile time.
std::string VersionText() { return "quorvane-cli " QUORVANE_VERSION "\n"; }

}  // namespace quorvane::cli
