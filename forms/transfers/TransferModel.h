#pragma once
// The rows of the transfers form read from the transfer list as they are shown: a book of many
// transfers keeps no item per transfer, only the pairs the list already holds.
#include <QAbstractTableModel>

#include "TransferList.h"

class TTransferModel : public QAbstractTableModel {
 public:
  TTransferModel(const TTransferList& Transfers, QObject* Parent);
  // The transfer list was rebuilt: the rows are read again.
  void Reset();
  // No rows until the next Reset: for the time the records change under the list (a retry
  // message may paint the view meanwhile).
  void Detach();

  int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& Index, int Role) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;

 private:
  const TTransferList& FTransfers;
  int FRows = 0;  // as of the last Reset, so a view never reads past a rebuilt list
};
