<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>vesk::ui::CCheckDlg</name>
    <message>
        <source>没有发现问题。</source>
        <translation>No findings.</translation>
    </message>
    <message>
        <source>此加油点没有交易文件可检查。</source>
        <translation>This fueling point has no delivery file to check.</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>Both</translation>
    </message>
</context>
<context>
    <name>vesk::ui::CCompareDlg</name>
    <message>
        <source>没有</source>
        <translation>none</translation>
    </message>
    <message>
        <source>要对比的是打开的目录本身：请选择同一台加油机另一次读出的目录。</source>
        <translation>That is the folder open itself: choose a folder read from the same dispenser at another visit.</translation>
    </message>
    <message>
        <source>对比的目录</source>
        <translation>folder compared with</translation>
    </message>
    <message>
        <source>打开的目录</source>
        <translation>folder open</translation>
    </message>
    <message>
        <source>%1 %2（最后一笔交易：%3）</source>
        <translation>%1 %2 (latest delivery: %3)</translation>
    </message>
    <message>
        <source>较早：%1 → 较晚：%2。%3</source>
        <translation>Earlier: %1 → later: %2. %3</translation>
    </message>
    <message>
        <source>两次读出的数据没有差异。</source>
        <translation>The two dumps do not differ.</translation>
    </message>
    <message>
        <source>%1 项发现，%2 项变更。</source>
        <translation>%1 finding(s), %2 change(s).</translation>
    </message>
</context>
<context>
    <name>vesk::ui::CListCtrlH</name>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>查找…</source>
        <translation>Find…</translation>
    </message>
    <message>
        <source>查看记录…</source>
        <translation>View Record…</translation>
    </message>
</context>
<context>
    <name>vesk::ui::COverviewDlg</name>
    <message>
        <source>加油点</source>
        <translation>Side</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>文件名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>大小（字节）</source>
        <translation>Size (bytes)</translation>
    </message>
    <message>
        <source>记录数</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>最早时间</source>
        <translation>First</translation>
    </message>
    <message>
        <source>最晚时间</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>标记记录</source>
        <translation>Flagged</translation>
    </message>
    <message>
        <source>检查发现</source>
        <translation>Findings</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>State</translation>
    </message>
    <message>
        <source>计量板标识</source>
        <translation>Board identity</translation>
    </message>
    <message>
        <source>配置数据</source>
        <translation>In configuration</translation>
    </message>
    <message>
        <source>计量板信息</source>
        <translation>In board information</translation>
    </message>
    <message>
        <source>比对</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>总累数据</source>
        <translation>Totalizer</translation>
    </message>
    <message>
        <source>缺失</source>
        <translation>Missing</translation>
    </message>
    <message>
        <source>已读取</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>不一致</source>
        <translation>Mismatch</translation>
    </message>
    <message>
        <source>没有带时间的记录。</source>
        <translation>No record with a date.</translation>
    </message>
    <message>
        <source>记录时间：%1 至 %2。</source>
        <translation>Records from %1 to %2.</translation>
    </message>
    <message>
        <source>数据检查没有发现问题。</source>
        <translation>The checks found no problem.</translation>
    </message>
    <message>
        <source>数据检查发现 %1 项问题。</source>
        <translation>The checks found %1 problem(s).</translation>
    </message>
    <message>
        <source>加油点 %1 的配置数据与计量板信息不一致。</source>
        <translation>Side %1: the configuration and the board information disagree.</translation>
    </message>
    <message>
        <source>目录未能完整列出：%1</source>
        <translation>The folder could not be listed in full: %1</translation>
    </message>
</context>
<context>
    <name>vesk::ui::CTimelineDlg</name>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>列出所有事件（或在图上双击）</source>
        <translation>List every event (or double-click the chart)</translation>
    </message>
    <message>
        <source>开始时间 %1 晚于结束时间 %2：没有记录在此范围内。</source>
        <translation>The start time %1 is later than the end time %2: no record lies in this range.</translation>
    </message>
    <message>
        <source>此加油点没有交易、故障或调试记录文件。</source>
        <translation>This fueling point has no transaction, fault or debug trace file.</translation>
    </message>
    <message>
        <source>只列出 %1 至 %2 的 %3 个事件。</source>
        <translation>Only the %3 events from %1 to %2 are listed.</translation>
    </message>
</context>
<context>
    <name>vesk::ui::CVeskLogViewerDlg</name>
    <message>
        <source>VESK+日志分析工具 V1.0.4</source>
        <translation>VESK+ Log Analysis Tool V1.0.4</translation>
    </message>
    <message>
        <source>打开目录…</source>
        <translation>Open folder…</translation>
    </message>
    <message>
        <source>打开目录失败！</source>
        <translation>Failed to open the folder!</translation>
    </message>
    <message>
        <source>打开目录</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>此目录中没有日志文件。</source>
        <translation>This folder holds no log file.</translation>
    </message>
    <message>
        <source>对比…</source>
        <translation>Compare…</translation>
    </message>
    <message>
        <source>选择要对比的目录</source>
        <translation>Choose the folder to compare with</translation>
    </message>
    <message>
        <source>报告…</source>
        <translation>Report…</translation>
    </message>
    <message>
        <source>没有此目录</source>
        <translation>No such folder</translation>
    </message>
    <message>
        <source>不是目录</source>
        <translation>Not a folder</translation>
    </message>
    <message>
        <source>无法读取此目录</source>
        <translation>The folder cannot be read</translation>
    </message>
</context>
<context>
    <name>vesk::ui::CoreTextLanguage</name>
    <message>
        <source>zh</source>
        <translation>en</translation>
    </message>
</context>
<context>
    <name>vesk::ui::FindRowDialog</name>
    <message>
        <source>下一个</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>上一个</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>查找内容：</source>
        <translation>Find what:</translation>
    </message>
    <message>
        <source>找不到“%1”</source>
        <translation>Cannot find “%1”</translation>
    </message>
</context>
<context>
    <name>vesk::ui::FindingListWindow</name>
    <message>
        <source>加油点：%1</source>
        <translation>Fueling point: %1</translation>
    </message>
</context>
<context>
    <name>vesk::ui::FindingText</name>
    <message>
        <source>：应为 %1，实为 %2</source>
        <translation>: expected %1, found %2</translation>
    </message>
    <message>
        <source>：%1</source>
        <translation>: %1</translation>
    </message>
</context>
<context>
    <name>vesk::ui::HexDumpModel</name>
    <message>
        <source>文本</source>
        <translation>Text</translation>
    </message>
</context>
<context>
    <name>vesk::ui::ListWindow</name>
    <message>
        <source>共 %1 行</source>
        <translation>%1 rows</translation>
    </message>
    <message>
        <source>已选 %1 行</source>
        <translation>%1 selected</translation>
    </message>
</context>
<context>
    <name>vesk::ui::LogText</name>
    <message>
        <source>打开文件失败！</source>
        <translation>Failed to open the file!</translation>
    </message>
    <message>
        <source>文件太大！</source>
        <translation>File too large!</translation>
    </message>
    <message>
        <source>文件在读取时变短：打开时 %1 字节，只读到 %2 字节。</source>
        <translation>The file became shorter while it was read: %1 bytes when opened, only %2 bytes read.</translation>
    </message>
    <message>
        <source>文件长度 %1 字节，不是记录长度 %2 字节的整数倍：最后一条记录只有 %3 字节，文件中没有的字段显示为空。</source>
        <translation>The file has %1 bytes, not a whole number of %2-byte records: the last record has only %3 bytes, and fields the file does not hold are shown empty.</translation>
    </message>
    <message>
        <source>文件长度 %1 字节，不足一条记录的 %2 字节：文件中没有的字段显示为空。</source>
        <translation>The file has %1 bytes, less than one record of %2 bytes: fields the file does not hold are shown empty.</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>字段</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>数值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>液压配置数据</source>
        <translation>Hydraulic configuration</translation>
    </message>
    <message>
        <source>加油点枪配置</source>
        <translation>Fueling point nozzle configuration</translation>
    </message>
    <message>
        <source>阀配置数据</source>
        <translation>Valve configuration</translation>
    </message>
    <message>
        <source>时间参数配置数据</source>
        <translation>Time parameter configuration</translation>
    </message>
    <message>
        <source>定量配置数据</source>
        <translation>Preset configuration</translation>
    </message>
    <message>
        <source>显示配置数据</source>
        <translation>Display configuration</translation>
    </message>
    <message>
        <source>凑整配置数据</source>
        <translation>Rounding configuration</translation>
    </message>
    <message>
        <source>油品单价配置数据</source>
        <translation>Product unit price configuration</translation>
    </message>
    <message>
        <source>计量板软硬件版本信息</source>
        <translation>Board hardware and software versions</translation>
    </message>
    <message>
        <source>其它配置</source>
        <translation>Other configuration</translation>
    </message>
</context>
<context>
    <name>vesk::ui::RecordFieldsModel</name>
    <message>
        <source>字段</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>偏移</source>
        <translation>Offset</translation>
    </message>
    <message>
        <source>长度</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>字节</source>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>数值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>标志</source>
        <translation>Flags</translation>
    </message>
    <message>
        <source>数据检查</source>
        <translation>Data checks</translation>
    </message>
</context>
<context>
    <name>vesk::ui::RecordListWindow</name>
    <message>
        <source>全部记录</source>
        <translation>All records</translation>
    </message>
    <message>
        <source>加油点 %1</source>
        <translation>Fueling point %1</translation>
    </message>
</context>
<context>
    <name>vesk::ui::RecordView</name>
    <message>
        <source>导出…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>无法写入文件 %1：%2</source>
        <translation>Cannot write the file %1: %2</translation>
    </message>
    <message>
        <source>CSV，UTF-8 带 BOM (*.csv)</source>
        <translation>CSV, UTF-8 with BOM (*.csv)</translation>
    </message>
    <message>
        <source>CSV，GBK (*.csv)</source>
        <translation>CSV, GBK (*.csv)</translation>
    </message>
    <message>
        <source>JSON Lines (*.jsonl)</source>
        <translation>JSON Lines (*.jsonl)</translation>
    </message>
    <message>
        <source>Excel 工作簿 (*.xlsx)</source>
        <translation>Excel workbook (*.xlsx)</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>开始时间 %1 晚于结束时间 %2：没有记录在此范围内。</source>
        <translation>The start time %1 is later than the end time %2: no record lies in this range.</translation>
    </message>
    <message>
        <source>%1 至 %2</source>
        <translation>%1 to %2</translation>
    </message>
</context>
<context>
    <name>vesk::ui::RecordWindow</name>
    <message>
        <source>上一条</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>下一条</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>第 %1 项，共 %2 项</source>
        <translation>Field %1 of %2</translation>
    </message>
    <message>
        <source>前后 %1 分钟内的故障和调试记录：%2 条</source>
        <translation>Faults and debug records within %1 minutes: %2</translation>
    </message>
    <message>
        <source>记录 %1，文件偏移 %2（%3）；列表共 %4 条</source>
        <translation>Record %1, file offset %2 (%3); %4 in the list</translation>
    </message>
    <message>
        <source>记录 %1</source>
        <translation>record %1</translation>
    </message>
    <message>
        <source>数据检查：%1</source>
        <translation>Data checks: %1</translation>
    </message>
</context>
<context>
    <name>vesk::ui::ReportMaker</name>
    <message>
        <source>保存报告</source>
        <translation>Save the report</translation>
    </message>
    <message>
        <source>PDF 文件 (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>报告-%1.pdf</source>
        <translation>report-%1.pdf</translation>
    </message>
    <message>
        <source>日志</source>
        <translation>logs</translation>
    </message>
    <message>
        <source>报告…</source>
        <translation>Report…</translation>
    </message>
    <message>
        <source>报告已保存。</source>
        <translation>The report is saved.</translation>
    </message>
    <message>
        <source>无法保存报告！</source>
        <translation>The report could not be saved!</translation>
    </message>
</context>
<context>
    <name>vesk::ui::RowTableModel</name>
    <message>
        <source>标志：%1</source>
        <translation>Flags: %1</translation>
    </message>
    <message>
        <source>数据检查：%1</source>
        <translation>Data checks: %1</translation>
    </message>
</context>
<context>
    <name>vesk::ui::TimelineChartPainter</name>
    <message>
        <source>没有可显示的事件。</source>
        <translation>No events to show.</translation>
    </message>
    <message>
        <source>每日升数</source>
        <translation>Volume per day</translation>
    </message>
    <message>
        <source>每小时升数</source>
        <translation>Volume per hour</translation>
    </message>
    <message>
        <source>油品 %1</source>
        <translation>Product %1</translation>
    </message>
    <message>
        <source>故障</source>
        <translation>Faults</translation>
    </message>
    <message>
        <source>调价</source>
        <translation>Price change</translation>
    </message>
    <message>
        <source>交易 %1 笔，升数 %2，金额 %3</source>
        <translation>%1 transactions, volume %2, amount %3</translation>
    </message>
    <message>
        <source>油品 %1：%2 笔，升数 %3，金额 %4</source>
        <translation>Product %1: %2 transactions, volume %3, amount %4</translation>
    </message>
    <message>
        <source>其中离线交易 %1 笔</source>
        <translation>%1 of them offline</translation>
    </message>
    <message>
        <source>故障 %1 条，调试记录 %2 条</source>
        <translation>%1 faults, %2 debug records</translation>
    </message>
</context>
<context>
    <name>vesk::ui::ViewFrame</name>
    <message>
        <source>加油点：</source>
        <translation>Fueling point:</translation>
    </message>
    <message>
        <source>开始时间：</source>
        <translation>Start time:</translation>
    </message>
    <message>
        <source>结束时间：</source>
        <translation>End time:</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Query</translation>
    </message>
    <message>
        <source>筛选</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>在新窗口中打开</source>
        <translation>Open in New Window</translation>
    </message>
</context>
<context>
    <name>vesk::ui::ViewName</name>
    <message>
        <source>离线交易</source>
        <translation>Offline transactions</translation>
    </message>
    <message>
        <source>交易记录</source>
        <translation>Transactions</translation>
    </message>
    <message>
        <source>故障记录</source>
        <translation>Faults</translation>
    </message>
    <message>
        <source>配置数据</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>总累数据</source>
        <translation>Totalizers</translation>
    </message>
    <message>
        <source>计量板信息</source>
        <translation>Board information</translation>
    </message>
    <message>
        <source>调试记录</source>
        <translation>Debug trace</translation>
    </message>
    <message>
        <source>数据检查</source>
        <translation>Data checks</translation>
    </message>
    <message>
        <source>时间线</source>
        <translation>Timeline</translation>
    </message>
    <message>
        <source>对比</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>概览</source>
        <translation>Overview</translation>
    </message>
</context>
</TS>
