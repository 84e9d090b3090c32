#pragma once
// The employee reports: attendance points, the write-up letter, FMLA days
// from the time system and the listing of active employees. Each is a rows
// function (the only place its query lives) and its procedure. Dates come
// as the dialogs write them ("6/30/2024"), IDs as text.
#include "reports/ReportFrame.h"

namespace oe::hr {

using reports::Table;

Table EmployeeFMLARows(Db& db, const QString& employeeId, const QString& year);
void ShowEmployeeFMLAReport(Db& db, const QString& employeeId, const QString& year);

Table EmployeeListingRows(Db& db);
void ShowEmployeeListingReport(Db& db);

// "0" asks for every employee or every department.
Table EmployeePointDataRows(Db& db, const QString& asOfDate, const QString& employeeId, const QString& departmentId);
void ShowEmployeePointDataReport(Db& db, const QString& asOfDate, const QString& employeeId,
                                 const QString& departmentId);

Table EmployeePointDataSummaryRows(Db& db, const QString& asOfDate);
void ShowEmployeePointDataSummaryReport(Db& db, const QString& asOfDate);

Table EmployeeEvaluationRows(Db& db, const QString& dateFrom, const QString& dateTo);
void ShowEmployeeEvaluationReport(Db& db, const QString& dateFrom, const QString& dateTo);

Table EmployeePerfectAttendanceRows(Db& db, const QString& dateFrom, const QString& dateTo);
void ShowEmployeePerfectAttendanceReport(Db& db, const QString& dateFrom, const QString& dateTo);

// The write-up letter over the 365 days up to now on the server's clock.
// Type 1 marks the 4-point, 2 the 8-point, any other the 10-point box.
Table EmployeeWriteUpRows(Db& db, const QString& employeeId);
void PrintEmployeeWriteUp(Db& db, const QString& employeeId, int writeUpType, bool preview);

Table EmployeePointsFileRows(Db& db, const QString& dateFrom, const QString& dateTo);
void ShowEmployeePointsFileReport(Db& db, const QString& dateFrom, const QString& dateTo);

} // namespace oe::hr
