#pragma once

#include "lookup/ExpansionResult.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace app {

// What an expansion of a phrase adds to a list it does not replace.
struct ListAddition {
    // Rows the list holds that this run found again, with this run's "Found by" line.
    QList<QPair<int, QString>> foundAgain;
    // New rows (rank, phrase, counter) in the run's order, and their "Found by" lines.
    QList<QStringList> rows;
    QStringList foundBy;
};

// A phrase the list holds (the same after NFC and full case folding) keeps its row, its
// place and its rank; the others are added in the order the expansion ranked them,
// numbered on from the list's highest rank. present: the list's rows, each in logical
// column order (rank, phrase, counter).
ListAddition AddToList(const QList<QStringList>& present, const lookup::ExpansionResult& result,
                       const QStringList& plan);

} // namespace app
