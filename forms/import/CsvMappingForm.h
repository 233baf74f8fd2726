#pragma once
// "CSV Columns": how the columns of a CSV statement map onto transactions, with a live preview of
// the first rows and named profiles.
#include <QDialog>

#include "CsvMappingLogic.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

class TCsvMappingForm : public QDialog {
  Q_OBJECT
 public:
  TCsvMappingForm(std::string FileBytes, const QString& FileName, const TCsvMapping& Start,
                  QWidget* Parent = nullptr, TCsvProfileStore Store = {});
  TCsvMappingLogic& Logic() { return Map; }

  QComboBox* ProfileCombo;
  QPushButton *LoadProfileBtn, *SaveProfileBtn, *DeleteProfileBtn;
  QComboBox *EncodingCombo, *DelimiterCombo;
  QSpinBox* SkipSpin;
  QComboBox *DateColumnCombo, *DateFormatCombo;
  QRadioButton *SignedRadio, *DebitCreditRadio;
  QComboBox *AmountColumnCombo, *DebitColumnCombo, *CreditColumnCombo, *FlagColumnCombo;
  QCheckBox* MoneyOutCheck;
  QComboBox *DecimalCombo, *ThousandsCombo;
  QComboBox *ReferenceColumnCombo, *DescriptionColumnCombo;
  QTableWidget* PreviewTable;
  QLabel* StatusLabel;
  QPushButton *OKBtn, *CancelBtn;

 private:
  void ReadControls();   // controls -> mapping, then the preview
  void ShowMapping();    // mapping -> controls (a profile loaded)
  void FillColumnCombos();
  void ShowPreview();
  void FillProfiles(const QString& Current);
  void SaveProfile();
  void DeleteProfile();

  TCsvMappingLogic Map;
  bool FShowing = false;
  int FComboColumns = -1;
};

// Asks for the mapping of a CSV file; false when cancelled. Mapping starts as given (the caller
// passes what ProposeCsvMapping proposes for a file seen the first time).
bool ShowCsvMapping(QWidget* Parent, const std::string& FileBytes, const QString& FileName, TCsvMapping& Mapping);
