// Tests of the options file: its exact form, the reading rules for damaged and hand-made
// files, and safe saving.
#include "app/options_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/option_setters.h"
#include "app/program_paths.h"
#include "editor/default_word_chars.h"
#include "os/fault_injection.h"
#include "program/option_settings.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Resets the global settings as a side effect, so a test that has put values into the globals
// loses them by calling this or a helper built on it.
TOptionsTarget Defaults() {
  ResetOptionState(0);
  return CaptureOptions(TOptionLists{});
}

// Reads into a copy of the defaults, so whatever the bytes do not set keeps its default. The
// parsed values stay in the returned target and are not stored in the globals.
TOptionsTarget Parsed(std::string_view bytes) {
  TOptionsTarget target = Defaults();
  ParseOptions(bytes, target);
  return target;
}

// Splits at CR LF only, so a lone CR or LF stays visible inside its line. A final CR LF adds no
// empty line, while text after the last one is marked: "a\r\nb" gives "a" and "b<no CR LF>".
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", pos);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(pos) + "<no CR LF>");
      break;
    }
    lines.push_back(bytes.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

// Binary mode keeps the line ends as they are on disk, which the byte-for-byte comparisons depend
// on. A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces any old contents. The stream closes on return, so the bytes can be read back at once.
void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Everything differs from its default, so that every line form is exercised.
TOptionsTarget Unusual() {
  TOptionsTarget t = Defaults();
  TOptionValues& s = t.Settings;
  s.AbortErr = s.Backup = s.SaveWarning = s.AutoSave = true;
  s.UnixLineEnds = false;
  s.SwapWMove = s.ROifModified = s.InitialWin = s.DirsFirst = s.ClockSeconds = true;
  s.ShowPath = s.ShowClock = false;
  s.Hours24 = s.SaveExtMask = s.DblClickSelWord = s.FindCurWord = s.Remain = true;
  s.GreyReadOnly = false;
  s.DisplayMode = 2;
  s.DblClickDelay = -3;
  s.MouseReverse = true;
  s.PrnDevice = "LPT3";
  // Longer than 255 characters: the print file name still comes back whole.
  s.PrnFileName = "/tmp/print me=now/" + std::string(300, 'n') + ".txt";
  s.PrnToFile = s.PrnAppend = true;
  s.PrnFormFeed = s.PrnFill = false;
  s.PrnOverflow = 2;
  s.PrnLPP = 32767;
  s.PrnCPL = -32768;
  // Quotes and blanks at the edges of the text show that only the outer pair added by the file
  // form is taken off again.
  s.PrnHeader = "\"Kop\" &f \"";
  s.PrnFooter = " Pagina &p ";
  s.DirOpen = "/home/u/" + std::string(300, 'd') + "/";
  s.ExtMask = "TXT";
  t.WordChars.reset();
  // Even codes alone leave no two neighbours to join into a range. The value is then 128 separate
  // numbers with 127 commas, 456 characters, so it also tests that this line is read beyond 255
  // characters.
  for (int c = 0; c < 256; c += 2) {
    t.WordChars.set(static_cast<std::size_t>(c));
  }
  // Palette entries count from 1 to 135, so these changes touch the first and the last one.
  // Palette 1 stays at its default and must therefore be absent from the file.
  t.Lists.Palettes[0].At(1) = 0x00;
  t.Lists.Palettes[2].At(135) = 0xAB;
  // Commands longer than an input line are read back whole, not cut into other commands.
  t.Lists.DosCommands = {"make &n", " ", std::string(255, 'c'), "rm " + std::string(300, 'r'),
                         "echo " + std::string(200000, 'x')};
  t.Lists.ExtHistory = {"PAS", "TXT"};
  t.Lists.FileHistory = {"/a/b.txt", "/c d/e.txt"};
  return t;
}

TEST(TOptionsFile, DefaultsGiveTheCommentAnd43SettingLinesInWriteOrder) {
  const std::string bytes = FormatOptions(Defaults(), "zarno");
  const std::vector<std::string> lines = Lines(bytes);
  const std::vector<std::string> want = {
      "* zarno options", "AbortErr=0",        "Backup=0",       "SaveWarning=0",  "AutoSave=0",
      "UnixLineEnds=1",  "ROifModified=0",    "SwapWMove=0",    "InitialWin=0",   "ShowPath=1",
      "DirsFirst=0",     "ShowClock=1",       "ClockSeconds=0", "Hours24=0",      "SaveFileHist=1",
      "SaveExtMask=0",   "DblClickSelWord=0", "FindCurWord=0",  "GreyReadOnly=1", "Remain=0",
      "DisplayMode=0",   "DblClickDelay=8",   "MouseReverse=0", "PrnDevice=LPT1", "PrnFileName=",
      "PrnToFile=0",     "PrnAppend=0",       "PrnFormFeed=1",  "PrnFill=1",      "PrnOverflow=0",
      "PrnLPP=59",       "PrnCPL=80",         "PrnLeft=2",      "PrnRight=2",     "PrnTop=2",
      "PrnBottom=2",     "PrnHdrSkip=1",      "PrnFtrSkip=1",   "PrnHeader=\"\"", "PrnFooter=\"\"",
      "DirOpen=",        "DirSave=",          "DirCopy=",       "DirPaste=",
  };
  EXPECT_EQ(lines, want);
  // One comment line and 43 settings. The remaining 6 of the table's 49 keys are ExtMask, which
  // waits for SaveExtMask, and the five written only when changed.
  EXPECT_EQ(lines.size(), 44U);
  // CR and LF in the program name each become a blank. Otherwise the name could end the comment
  // early and "Backup=1" would be read as a setting.
  EXPECT_EQ(Lines(FormatOptions(Defaults(), "a\r\nBackup=1"))[0], "* a  Backup=1 options");
}

TEST(TOptionsFile, FileHistoryLinesFollowOnlyWhileSaved) {
  TOptionsTarget t = Defaults();
  t.Lists.FileHistory = {"/x/new.txt", "/x/old.txt"};
  std::vector<std::string> lines = Lines(FormatOptions(t, "ZARNO"));
  ASSERT_EQ(lines.size(), 46U);
  EXPECT_EQ(lines[44], "ExtMnuFile1=/x/new.txt");
  EXPECT_EQ(lines[45], "ExtMnuFile2=/x/old.txt");
  // The list still holds both paths; the setting alone decides whether they are written.
  t.Settings.SaveFileHist = false;
  EXPECT_EQ(Lines(FormatOptions(t, "ZARNO")).size(), 44U);
}

// A file name may hold a line end; written with it changed the line would name another
// file, so such a path is left out of the lists and written empty as a setting.
TEST(TOptionsFile, PathsWithALineEndAreLeftOutRatherThanChanged) {
  TOptionsTarget t = Defaults();
  // Both a lone LF and a lone CR count, because the reader ends a line at either of them.
  t.Lists.FileHistory = {"/x/new\nline.txt", "/x/old.txt", "/x/cr\r.txt"};
  t.Lists.Recovered = {"/x/a\nb.txt.SAV", "/x/c.txt.SAV"};
  t.Settings.PrnFileName = "/x/print\n.prn";
  const TOptionsTarget back = Parsed(FormatOptions(t, "ZARNO"));
  EXPECT_EQ(back.Lists.FileHistory, (std::vector<std::string>{"/x/old.txt"}));
  EXPECT_EQ(back.Lists.Recovered, (std::vector<std::string>{"/x/c.txt.SAV"}));
  EXPECT_EQ(back.Settings.PrnFileName, "");
}

TEST(TOptionsFile, EveryFormReadsBackAsWritten) {
  const TOptionsTarget original = Unusual();
  const std::string bytes = FormatOptions(original, "ZARNO");
  const TOptionsTarget back = Parsed(bytes);
  EXPECT_TRUE(back == original);
  // Formatting the parsed values again also catches a difference that the comparison of the two
  // targets might not cover.
  EXPECT_EQ(FormatOptions(back, "ZARNO"), bytes);
  // The lists after the settings, in the write order.
  const std::vector<std::string> lines = Lines(bytes);
  std::vector<std::string> keysAfter;
  // The first 44 lines are the comment and the settings checked in the defaults test. ExtMask is
  // not among them: it is written after the commands, just before the extensions.
  for (std::size_t i = 44; i < lines.size(); ++i) {
    keysAfter.push_back(lines[i].substr(0, lines[i].find('=')));
  }
  const std::vector<std::string> want = {
      "ColorAttr0", "",         "",          "",         "ColorAttr2", "",
      "",           "",         "WordChars", "Command1", "Command2",   "Command3",
      "Command4",   "Command5", "ExtMask",   "FileExt1", "FileExt2",   "ExtMnuFile1",
      "ExtMnuFile2"};
  for (std::size_t i = 0; i < keysAfter.size() && i < want.size(); ++i) {
    // An empty name marks a palette data line, which has no key. Each of the three lines after
    // ColorAttr holds 45 entries of two digits, 90 characters.
    if (want[i].empty()) {
      EXPECT_EQ(lines[44 + i].size(), 90U) << "palette line " << i;
      EXPECT_EQ(lines[44 + i].find_first_not_of("0123456789ABCDEF"), std::string::npos);
    } else {
      EXPECT_EQ(keysAfter[i], want[i]);
    }
  }
  // The loop stops at the shorter of the two lists, so a missing or extra line shows up only in
  // this count.
  EXPECT_EQ(keysAfter.size(), want.size());
}

TEST(TOptionsFile, SavedLoadedAndSavedAgainIsByteForByteTheSame) {
  TScratchDir dir;
  const std::string path = (fs::path(dir.Path()) / "zarno.OPT").string();
  // Both targets are built before the first pass, so the resets inside Defaults and Unusual cannot
  // disturb the globals during the loop.
  for (const TOptionsTarget& start : {Defaults(), Unusual()}) {
    TOptionLists lists = start.Lists;
    StoreOptions(start, lists);
    ASSERT_TRUE(SaveOptionsTo(path, "zarno", lists));
    const std::string first = ReadFile(path);
    // Wipes what StoreOptions put into the globals, so the loaded values can come only from the
    // file.
    ResetOptionState(0);
    TOptionLists loaded;
    ASSERT_TRUE(LoadOptionsFrom(path, loaded));
    EXPECT_TRUE(CaptureOptions(loaded) == start);
    ASSERT_TRUE(SaveOptionsTo(path, "zarno", loaded));
    EXPECT_EQ(ReadFile(path), first);
  }
}

TEST(TOptionsFile, IntegerAndBooleanValues) {
  struct Case {
    std::string_view line;
    int16_t lpp;  // PrnLPP afterwards (default 59)
  };
  // A key matches by its opening characters and exact case, so PrnLPPages sets PrnLPP but prnlpp
  // leaves the default 59. The value starts after the first '=' and is empty without one. A dollar
  // sign means hexadecimal in 16 bits: $FFFF wraps to -1 and $10000 is out of range. Whatever is
  // not wholly a number gives 0, and so does a trailing blank, though leading blanks are accepted.
  const Case cases[] = {
      {"PrnLPP=66", 66},    {"PrnLPP=$3C", 60},
      {"PrnLPP=$ff", 255},  {"PrnLPP=$FFFF", -1},
      {"PrnLPP=$10000", 0}, {"PrnLPP=-5", -5},
      {"PrnLPP=+7", 7},     {"PrnLPP=  12", 12},
      {"PrnLPP=12 ", 0},    {"PrnLPP=32767", 32767},
      {"PrnLPP=32768", 0},  {"PrnLPP=-32768", -32768},
      {"PrnLPP=-32769", 0}, {"PrnLPP=99999999999999999999", 0},
      {"PrnLPP=", 0},       {"PrnLPP", 0},
      {"PrnLPP=abc", 0},    {"PrnLPP=$", 0},
      {"PrnLPP=-", 0},      {"PrnLPP=1=2", 0},
      {"PrnLPP=$G1", 0},    {"PrnLPPages=40", 40},
      {" PrnLPP=40", 59},   {"prnlpp=40", 59},
      {"* PrnLPP=40", 59},  {"PrnLPP:40", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line));
    EXPECT_EQ(Parsed(c.line).Settings.PrnLPP, c.lpp);
  }
  struct BoolCase {
    std::string_view line;
    bool unixEnds;  // UnixLineEnds afterwards (default true)
  };
  // A boolean is read as a number and is true when that is not 0. So -1 and 2 count as true, while
  // "yes" and "1 " are not numbers, become 0 and read as false.
  const BoolCase boolCases[] = {
      {"UnixLineEnds=0", false}, {"UnixLineEnds=1 ", false},  {"UnixLineEnds=", false},
      {"UnixLineEnds", false},   {"UnixLineEnds=yes", false}, {"UnixLineEnds=-1", true},
      {"UnixLineEnds=2", true},  {"UnixLineEnds=$0", false},  {"unixlineends=0", true},
  };
  for (const BoolCase& c : boolCases) {
    SCOPED_TRACE(std::string(c.line));
    EXPECT_EQ(Parsed(c.line).Settings.UnixLineEnds, c.unixEnds);
  }
}

TEST(TOptionsFile, StringValues) {
  const std::string longPath = "/" + std::string(1000, 'p');
  // The leading slash makes this one character longer than optionPathMax.
  const std::string tooLongPath = "/" + std::string(optionPathMax, 'p');
  struct Case {
    std::string line;
    std::string TOptionValues::*field;
    std::string want;
  };
  // Quoted values lose their first and last character whatever these are, so abc becomes b and a
  // lone x becomes empty. Texts over their key's length are cut: LPT23 to 4 characters, the
  // footer's 200 to 115. A path that is too long is dropped whole instead, since a shortened path
  // would name another place.
  const Case cases[] = {
      {"PrnDevice=LPT2", &TOptionValues::PrnDevice, "LPT2"},
      {"PrnDevice=LPT23", &TOptionValues::PrnDevice, "LPT2"},
      {"PrnDevice= LPT", &TOptionValues::PrnDevice, " LPT"},  // the blank is the value's
      {"PrnDevice", &TOptionValues::PrnDevice, ""},
      {"ExtMask=ABCDE", &TOptionValues::ExtMask, "ABCD"},
      {"PrnHeader=\"Kop &p\"", &TOptionValues::PrnHeader, "Kop &p"},
      {"PrnHeader=\"a \"quoted\" b\"", &TOptionValues::PrnHeader, "a \"quoted\" b"},
      {"PrnHeader=abc", &TOptionValues::PrnHeader, "b"},
      {"PrnHeader=x", &TOptionValues::PrnHeader, ""},
      {"PrnHeader=", &TOptionValues::PrnHeader, ""},
      {"PrnFooter=\"" + std::string(200, 'f') + "\"", &TOptionValues::PrnFooter,
       std::string(115, 'f')},
      {"DirOpen=/a b/c=d/", &TOptionValues::DirOpen, "/a b/c=d/"},
      {"DirSave=" + longPath, &TOptionValues::DirSave, longPath},
      {"DirCopy=" + tooLongPath, &TOptionValues::DirCopy, ""},  // cannot be a path: ignored
      {"PrnFileName=" + longPath, &TOptionValues::PrnFileName, longPath},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 40));
    EXPECT_EQ(Parsed(c.line).Settings.*c.field, c.want);
  }
}

TEST(TOptionsFile, LongLinesAreCutAndTheirRestSkipped) {
  // 248 zeros fit the first 255 characters; the "7" beyond them is skipped, not read.
  const std::string cut = "PrnLPP=" + std::string(248, '0') + "7\r\nPrnCPL=99\r\n";
  TOptionsTarget t = Parsed(cut);
  // Read to its end, the line would give 7. The PrnCPL check then shows that reading goes on at
  // the next real line.
  EXPECT_EQ(t.Settings.PrnLPP, 0);
  EXPECT_EQ(t.Settings.PrnCPL, 99);
  // The skipped rest of a huge line is never taken for a line of its own.
  const std::string huge = "X" + std::string(100000, 'x') + "Backup=1\r\nAutoSave=1";
  t = Parsed(huge);
  EXPECT_FALSE(t.Settings.Backup);
  EXPECT_TRUE(t.Settings.AutoSave);
}

TEST(TOptionsFile, LineEndsCommentsAndOddBytes) {
  using namespace std::string_view_literals;
  struct Case {
    std::string_view file;
    bool backup;
    bool autoSave;
  };
  // The sv suffix keeps the zero bytes inside the literals. A zero byte or 0x1A after the digit
  // belongs to the value, which is then no number and reads as false; odd bytes on a line of their
  // own do not disturb the lines after it.
  const Case cases[] = {
      {"* comment\r\nBackup=1\r\nAutoSave=1\r\n"sv, true, true},
      {"Backup=1\nAutoSave=1"sv, true, true},
      {"Backup=1\rAutoSave=1\r"sv, true, true},
      {"\r\n\r\n\x01\xff\x00garbage\r\nBackup=1\x00\r\n"sv, false, false},
      {"\r\n\r\n\x01\xff\x00garbage\r\nBackup=1\r\n\r\nAutoSave=1\x1a"sv, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.file)));
    const TOptionsTarget t = Parsed(c.file);
    EXPECT_EQ(t.Settings.Backup, c.backup);
    EXPECT_EQ(t.Settings.AutoSave, c.autoSave);
  }
}

TEST(TOptionsFile, NumberedListsKeepFileOrder) {
  // The number in a key is ignored, and entries are taken in the order of their lines. An empty
  // command becomes a blank, while empty extensions and file names are dropped.
  TOptionsTarget t = Parsed(
      "Command5=second\r\nCommand2=first\r\nCommand3=\r\nCommand=x=y\r\n"
      "FileExt1=TXT\r\nFileExt2=PAS\r\nFileExt3=TXT\r\nFileExt4=\r\n"
      "ExtMnuFile1=/1\r\nExtMnuFile2=/2\r\nExtMnuFile3=/1\r\nExtMnuFile3=/3\r\n"
      "ExtMnuFile=/4\r\nExtMnuFile9=/5\r\nExtMnuFile6=/6\r\nExtMnuFile7=/7\r\nExtMnuFile8=/8\r\n"
      "ExtMnuFile8=\r\n");
  EXPECT_EQ(t.Lists.DosCommands, (std::vector<std::string>{"second", "first", " ", "x=y"}));
  // A repeated entry moves to its later place: TXT, PAS, TXT leaves PAS, TXT.
  EXPECT_EQ(t.Lists.ExtHistory, (std::vector<std::string>{"PAS", "TXT"}));
  // The second /1 moves behind /2 in the same way. The list is full at seven names, so /8 is
  // refused and the earlier names stay.
  EXPECT_EQ(t.Lists.FileHistory,
            (std::vector<std::string>{"/2", "/1", "/3", "/4", "/5", "/6", "/7"}));
  const std::vector<std::string> lines = Lines(FormatOptions(t, "ZARNO"));
  // Writing numbers the entries afresh from 1, so Command5 comes back as Command1. The places in
  // the list are kept, the old numbers are not.
  EXPECT_EQ(lines[44], "Command1=second");
  EXPECT_EQ(lines[45], "Command2=first");
  EXPECT_EQ(lines[46], "Command3= ");
  EXPECT_EQ(lines[47], "Command4=x=y");
  EXPECT_EQ(lines[48], "FileExt1=PAS");
}

TEST(TOptionsFile, ThousandsOfCommandsAreKept) {
  // Unlike the file names, the commands are not held to a handful. The numbers here start at 0,
  // which is accepted too.
  std::string bytes;
  for (int i = 0; i < 5000; ++i) {
    bytes += "Command" + std::to_string(i) + "=run " + std::to_string(i) + "\r\n";
  }
  const TOptionsTarget t = Parsed(bytes);
  ASSERT_EQ(t.Lists.DosCommands.size(), 5000U);
  EXPECT_EQ(t.Lists.DosCommands[4999], "run 4999");
}

// Writes the same byte for each entry, high digit first, so a value of 0xAB with two entries gives
// ABAB. The default of 45 entries is one full palette line, a third of the 135.
std::string HexLine(uint8_t value, std::size_t entries = 45) {
  std::string line;
  static constexpr char digits[] = "0123456789ABCDEF";
  for (std::size_t i = 0; i < entries; ++i) {
    line += digits[value >> 4];
    line += digits[value & 0xF];
  }
  return line;
}

TEST(TOptionsFile, PaletteBlocks) {
  const TOptionsTarget base = Defaults();
  const std::string full = HexLine(0x11) + "\r\n" + HexLine(0x22) + "\r\n" + HexLine(0x33);
  {
    SCOPED_TRACE("block 1 replaces the black-and-white palette only; a fourth line is ignored");
    const TOptionsTarget t = Parsed("ColorAttr1=\r\n" + full + "\r\n" + HexLine(0x44));
    EXPECT_EQ(t.Lists.Palettes[0], base.Lists.Palettes[0]);
    EXPECT_EQ(t.Lists.Palettes[2], base.Lists.Palettes[2]);
    // Entries 1, 46 and 135 are the start of the first line, the start of the second and the end
    // of the third, so a line shifted by one entry would be noticed.
    EXPECT_EQ(t.Lists.Palettes[1][1], 0x11);
    EXPECT_EQ(t.Lists.Palettes[1][46], 0x22);
    EXPECT_EQ(t.Lists.Palettes[1][135], 0x33);
    EXPECT_TRUE(t.Settings == base.Settings);
  }
  struct Case {
    std::string file;
    const char* why;
  };
  // A block counts only with a palette number from 0 to 2 right after the key and three lines that
  // each hold at least one whole pair of digits. If any of this fails, the lines already read are
  // discarded too, and no palette is half replaced.
  const Case unchanged[] = {
      {"ColorAttr0=\r\n" + HexLine(0x11) + "\r\n" + HexLine(0x22), "two lines, then the end"},
      {"ColorAttr0=\r\n" + HexLine(0x11) + "\r\n" + HexLine(0x22) + "\r\n\r\n",
       "the third line empty"},
      {"ColorAttr0=\r\n" + HexLine(0x11) + "\r\n" + HexLine(0x22) + "\r\nF", "odd digit only"},
      {"ColorAttr3=\r\n" + full, "palette number 3"},
      {"ColorAttr12=\r\n" + full, "palette number 12"},
      {"ColorAttr99999999999999999999=\r\n" + full, "a huge palette number"},
      {"ColorAttr=0\r\n" + full, "no digit right after the key"},
  };
  for (const Case& c : unchanged) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Parsed(c.file).Lists.Palettes, base.Lists.Palettes);
  }
  {
    SCOPED_TRACE("the three lines after the key are palette lines whatever they say");
    // Palette 7 does not exist, yet its three lines are still consumed. Backup, AutoSave and
    // Remain are therefore lost as settings, and DirsFirst, the fourth line, is the first one read
    // normally.
    const TOptionsTarget t =
        Parsed("ColorAttr7=\r\nBackup=1\r\nAutoSave=1\r\nRemain=1\r\nDirsFirst=1");
    EXPECT_FALSE(t.Settings.Backup);
    EXPECT_FALSE(t.Settings.Remain);
    EXPECT_TRUE(t.Settings.DirsFirst);
  }
  {
    SCOPED_TRACE("short lines set the entries they have; other characters count code - 55");
    // Entries run on from line to line without gaps, so the second line sets entry 3 and its odd
    // last digit is dropped.
    const TOptionsTarget t = Parsed("ColorAttr2=\r\n0102\r\n031\r\nff");
    TPalette want = base.Lists.Palettes[2];
    want.At(1) = 0x01;
    want.At(2) = 0x02;
    want.At(3) = 0x03;
    // A small f is not read as 15. Its code 102 less 55 gives 47, and 47 * 16 + 47 = 799, of which
    // the low byte 0x1F is kept.
    want.At(4) = static_cast<uint8_t>((('f' - 55) << 4) + ('f' - 55));
    EXPECT_EQ(t.Lists.Palettes[2], want);
  }
  {
    SCOPED_TRACE("a palette equal to its default is not written");
    TOptionsTarget t =
        Parsed("ColorAttr0=\r\n" + HexLine(0x11) + "\r\n" + HexLine(0x22) + "\r\n" + HexLine(0x33));
    EXPECT_NE(FormatOptions(t, "Z").find("ColorAttr0="), std::string::npos);
    // Put back to its default, the palette must disappear from the file with its key and data
    // lines.
    t.Lists.Palettes[0] = DefaultAppPalette(0);
    EXPECT_EQ(FormatOptions(t, "Z").find("ColorAttr"), std::string::npos);
  }
}

TEST(TOptionsFile, WordCharsValues) {
  // Builds the expected set from pairs of first and last code, both included.
  auto set = [](std::initializer_list<std::pair<int, int>> ranges) {
    TCharSet s;
    for (auto [a, b] : ranges) {
      for (int c = a; c <= b; ++c) {
        s.set(static_cast<std::size_t>(c));
      }
    }
    return s;
  };
  struct Case {
    std::string_view value;
    TCharSet want;
  };
  // Reading stops at the first thing that is no code, keeping what came before: 65-70,300,97 gives
  // only 65 to 70. A range with a bad end keeps its start, so 65-300 gives 65. A backward range
  // adds nothing but reading goes on, so 70-65,97 gives 97. An empty value is a valid empty set,
  // unlike the unreadable ones further down.
  const Case cases[] = {
      {"65-70,300,97", set({{65, 70}})}, {"48-57,65", set({{48, 57}, {65, 65}})},
      {"0-255", set({{0, 255}})},        {",65", set({{65, 65}})},
      {"65-", set({{65, 65}})},          {"65-300", set({{65, 65}})},
      {"70-65,97", set({{97, 97}})},     {"65,,66", set({{65, 65}})},
      {"65 ,66", set({{65, 65}})},       {"", set({})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value));
    const TOptionsTarget t = Parsed("WordChars=" + std::string(c.value));
    EXPECT_EQ(t.WordChars, c.want);
  }
  // No code can be read at all (256 is none): damage, so the set is kept.
  for (std::string_view garbage : {"garbage", " 65", "-", "0256", "\xff\xfe"}) {
    SCOPED_TRACE(std::string(garbage));
    EXPECT_EQ(Parsed("WordChars=" + std::string(garbage)).WordChars, DefaultWordChars());
  }
  // A code without neighbours is written alone, and two or more in a row as a range, even a pair
  // such as 198-199.
  EXPECT_EQ(FormatWordChars(DefaultWordChars()),
            "48-57,65-90,97-122,128-154,160-165,181-183,198-199,210-212,214-216,222,224-229,"
            "233-237");
  EXPECT_EQ(FormatWordChars(set({{0, 0}, {2, 3}, {255, 255}})), "0,2-3,255");
  // Like a palette, the set gets a line only when it differs from its default.
  EXPECT_EQ(FormatOptions(Defaults(), "Z").find("WordChars"), std::string::npos);
}

TEST(TOptionsFile, AFileWithoutASettingKeepsItsDefault) {
  EXPECT_TRUE(Parsed("") == Defaults());
  // An unknown key and a line with nothing before the '=' are passed over without touching any
  // setting.
  EXPECT_TRUE(Parsed("* only a comment\r\nNoSuchKey=1\r\n=5\r\n") == Defaults());
}

TEST(TOptionsFile, MissingFileLeavesEverythingAsItWas) {
  TScratchDir dir;
  ResetOptionState(0);
  // Neither 12 nor the list entry is a default, so a failed load that reset the state first would
  // be noticed.
  PrnLPP = 12;
  TOptionLists lists;
  lists.DosCommands = {"keep"};
  EXPECT_FALSE(LoadOptionsFrom((fs::path(dir.Path()) / "none.OPT").string(), lists));
  EXPECT_FALSE(LoadOptionsFrom(dir.Path(), lists));  // a directory is no file
  EXPECT_EQ(PrnLPP, 12);
  EXPECT_EQ(lists.DosCommands, std::vector<std::string>{"keep"});
}

TEST(TOptionsFile, FailedSaveReturnsFalseAndKeepsTheOldFile) {
  TScratchDir dir;
  const fs::path path = fs::path(dir.Path()) / "zarno.OPT";
  const std::string old = "* old\r\nBackup=1\r\n";
  ResetOptionState(0);
  const TOptionLists lists;
  // These are the steps of a save in turn. A failure at any of them, the rename included, must
  // leave the old file whole.
  for (TFaultOp fault : {TFaultOp::Create, TFaultOp::Write, TFaultOp::Fsync, TFaultOp::Rename}) {
    SCOPED_TRACE(static_cast<int>(fault));
    WriteFile(path, old);
    {
      TFaultScope scope;
      // Fails this operation from its first call on. The inner block ends the fault before the
      // file is read back.
      FailFrom(fault, 1, ENOSPC);
      EXPECT_FALSE(SaveOptionsTo(path.string(), "zarno", lists));
    }
    EXPECT_EQ(ReadFile(path), old);
    // Counts the directory's entries: only zarno.OPT itself may remain.
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(dir.Path())), fs::directory_iterator()),
              1)
        << "no temporary file is left behind";
  }
  // Real failures, which hold for root too: no such directory, a directory in the way.
  EXPECT_FALSE(
      SaveOptionsTo((fs::path(dir.Path()) / "no/such/dir/zarno.OPT").string(), "zarno", lists));
  fs::create_directory(fs::path(dir.Path()) / "taken.OPT");
  // The final rename cannot replace a directory with a file, so the save must report failure and
  // the directory must stay.
  EXPECT_FALSE(SaveOptionsTo((fs::path(dir.Path()) / "taken.OPT").string(), "zarno", lists));
  EXPECT_TRUE(fs::is_directory(fs::path(dir.Path()) / "taken.OPT"));
  // And a save that works replaces the old contents and keeps the file's permissions.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(SaveOptionsTo(path.string(), "zarno", lists));
  EXPECT_EQ(Lines(ReadFile(path)).size(), 44U);
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(TOptionsFile, AReadErrorKeepsTheCompleteLinesReadBeforeIt) {
  TScratchDir dir;
  const fs::path path = fs::path(dir.Path()) / "zarno.OPT";
  // The reader takes 8192 bytes at a time; the second read fails inside "PrnTop=12".
  std::string bytes = "PrnLPP=66\r\n";
  // The loop ends at 8180 bytes, as both line forms are 10 bytes long. Two stars and a CR LF bring
  // that to 8184, leaving room for just the 8 characters "PrnTop=1" before the read boundary; the
  // "2" comes with the second read.
  while (bytes.size() < 8192 - 20) {
    bytes += "* filler\r\n";
  }
  bytes += std::string(8192 - 10 - bytes.size(), '*') + "\r\n";
  bytes += "PrnTop=12\r\nPrnCPL=99\r\n";
  ASSERT_EQ(bytes.substr(8184, 8), "PrnTop=1");
  WriteFile(path, bytes);
  ResetOptionState(0);
  TOptionLists lists;
  {
    TFaultScope scope;
    FailNth(TFaultOp::Read, 2, EIO);
    // The load still succeeds, because complete lines had arrived before the error.
    ASSERT_TRUE(LoadOptionsFrom(path.string(), lists));
  }
  EXPECT_EQ(PrnLPP, 66);
  EXPECT_EQ(PrnTop, 2) << "half a line is not read as a whole one";
  // This line lies wholly after the failed read, so the default stays.
  EXPECT_EQ(PrnCPL, 80);
  {
    TFaultScope scope;
    FailNth(TFaultOp::Read, 1, EIO);
    // Differs from both the file's 66 and the default 59. When the first read fails there is
    // nothing to use, so the load must fail and leave the globals alone.
    PrnLPP = 1;
    EXPECT_FALSE(LoadOptionsFrom(path.string(), lists));
    EXPECT_EQ(PrnLPP, 1);
  }
  ResetOptionState(0);
}

TEST(TOptionsFile, LoadStoresIntoTheGlobals) {
  TScratchDir dir;
  const fs::path path = fs::path(dir.Path()) / "zarno.OPT";
  WriteFile(path, "PrnLPP=66\r\nWordChars=65-70\r\nCommand1=ls\r\nExtMnuFile1=/f\r\n");
  ResetOptionState(0);
  TOptionLists lists;
  ASSERT_TRUE(LoadOptionsFrom(path.string(), lists));
  EXPECT_EQ(PrnLPP, 66);
  // Not named in the file, so the default remains beside the loaded values.
  EXPECT_EQ(PrnCPL, 80);
  // The codes 65 to 70, both ends included; the default set is replaced, not added to.
  EXPECT_EQ(WordChars.count(), 6U);
  EXPECT_EQ(lists.DosCommands, std::vector<std::string>{"ls"});
  EXPECT_EQ(lists.FileHistory, std::vector<std::string>{"/f"});
  ResetOptionState(0);
}

TEST(TOptionsFile, SaveAndLoadUseTheOptionsFileBesideTheProgram) {
  TScratchDir dir;
  // Both names are shared by the whole program, so they are kept here and put back at the end for
  // the tests that run later.
  const std::string savedName = OptionsFileName;
  const std::string savedProgram = ProgramName;
  OptionsFileName = (fs::path(dir.Path()) / "EDIT.OPT").string();
  ProgramName = "EDIT";
  ResetOptionState(0);
  PrnLPP = 70;
  TOptionLists lists;
  lists.DosCommands = {"ls"};
  ASSERT_TRUE(SaveOptions(lists));
  EXPECT_EQ(Lines(ReadFile(OptionsFileName))[0], "* EDIT options");
  // Without this reset the 70 set above would still be in PrnLPP, and the check would pass even if
  // nothing were loaded.
  ResetOptionState(0);
  TOptionLists loaded;
  EXPECT_TRUE(LoadOptions(loaded));
  EXPECT_EQ(PrnLPP, 70);
  EXPECT_EQ(loaded.DosCommands, lists.DosCommands);
  OptionsFileName = savedName;
  ProgramName = savedProgram;
  ResetOptionState(0);
}

}  // namespace
