#pragma once
// The multi-line text box of every notes, comment and information field. It takes pasted and
// dropped data only when it holds text, and then only as plain text: the text control of Qt 6.4
// reads the first format of whatever it is given, and an empty clipboard has none. It also keeps
// its text within the characters the book file has room for.
#include <QPlainTextEdit>

// Characters the book file keeps of each multi-line text.
namespace MemoChars {
constexpr int Details = 255;  // a transaction's or transfer's notes (string[255])
constexpr int Notes = 255;    // a main account's notes (string[255])
constexpr int Comment = 255;  // the file comment
constexpr int NoLimit = 0;    // text the book does not keep (print information)
}  // namespace MemoChars

class TMemoBox : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit TMemoBox(QWidget* Parent = nullptr, int MaxChars = MemoChars::NoLimit);

  // The longest text the user may type, paste or drop; NoLimit for none. Texts set by the
  // program are not cut by it.
  int MaxChars() const { return FMaxChars; }
  void SetMaxChars(int MaxChars) { FMaxChars = MaxChars; }

  // Characters as the book file counts them: one per code point, one per line break.
  static int CharCount(const QString& Text);
  // The first Count characters, never half of a surrogate pair.
  static QString LeftChars(const QString& Text, int Count);
  // Pasted text as the box takes it: line breaks as "\n", no other control character but tabs.
  static QString PlainPaste(QString Text);

 protected:
  bool canInsertFromMimeData(const QMimeData* Source) const override;
  void insertFromMimeData(const QMimeData* Source) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void inputMethodEvent(QInputMethodEvent* Event) override;

 private:
  // Characters that still fit once the selection is replaced.
  int Room() const;

  int FMaxChars;
};
