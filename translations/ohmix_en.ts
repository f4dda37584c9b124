<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>BoardExport</name>
    <message>
        <source>書き出せませんでした: %1 (%2)</source>
        <translation>Could not export: %1 (%2)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1 に書き出しました</source>
        <translation>Written to %1</translation>
    </message>
    <message>
        <source>KiCad 回路図…</source>
        <translation>KiCad schematic…</translation>
    </message>
    <message>
        <source>ファイルに保存(&amp;F)...</source>
        <translation>Save to a &amp;file...</translation>
    </message>
    <message>
        <source>クリップボードにコピー(&amp;C)</source>
        <translation>&amp;Copy to the clipboard</translation>
    </message>
    <message>
        <source>KiCad 回路図の書き出し</source>
        <translation>Export a KiCad schematic</translation>
    </message>
    <message>
        <source>KiCad 回路図 (*.kicad_sch)</source>
        <translation>KiCad schematic (*.kicad_sch)</translation>
    </message>
    <message>
        <source>KiCad 回路図をクリップボードにコピーしました。</source>
        <translation>Copied the KiCad schematic to the clipboard.</translation>
    </message>
    <message>
        <source>部品表 (CSV)…</source>
        <translation>Bill of materials (CSV)…</translation>
    </message>
    <message>
        <source>部品表の書き出し</source>
        <translation>Export a bill of materials</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
</context>
<context>
    <name>Design</name>
    <message>
        <source>基本入力Ｚ値は 1～100M までの値を入力して下さい</source>
        <translation>Enter an input Z from 1 to 100M</translation>
    </message>
    <message>
        <source>基本出力Ｚ値は 1～100M までの値を入力して下さい</source>
        <translation>Enter an output Z from 1 to 100M</translation>
    </message>
    <message>
        <source>初期ゲインは 0未満-120以上 の値を入力して下さい</source>
        <translation>Enter a gain below 0 and not below -120</translation>
    </message>
    <message>
        <source>計算結果が数値の範囲を超えました。値を確認して下さい。</source>
        <translation>The result is beyond the range of numbers. Check the values.</translation>
    </message>
    <message>
        <source>Ｌ型は最小損失パッドとして設計して下さい。</source>
        <translation>Design the L pad as a minimum-loss pad.</translation>
    </message>
    <message>
        <source>入出力インピーダンス値を確認して下さい。</source>
        <translation>Check the input and output impedances.</translation>
    </message>
    <message>
        <source>ブリッジＴ型は入出力インピーダンスが等しい場合のみ設計できます。</source>
        <translation>A bridged-T pad can be designed for equal input and output impedances only.</translation>
    </message>
    <message>
        <source>減衰量は0 dBより大きくして下さい。</source>
        <translation>Make the attenuation greater than 0 dB.</translation>
    </message>
    <message>
        <source>この入出力インピーダンスでは減衰量を最小値 %1 dB より大きくして下さい。</source>
        <translation>Between these impedances, make the attenuation greater than its minimum of %1 dB.</translation>
    </message>
    <message>
        <source>最小損失Ｌ型は入力インピーダンスと出力インピーダンスが異なる場合に設計できます。</source>
        <translation>A minimum-loss L pad can be designed only where the input and output impedances differ.</translation>
    </message>
    <message>
        <source>入出力インピーダンスは 1～100M Ω の範囲で指定して下さい。</source>
        <translation>Give the input and output impedances from 1 to 100M Ω.</translation>
    </message>
</context>
<context>
    <name>Figures</name>
    <message>
        <source>計算結果が数値の範囲を超えました。値を確認して下さい。</source>
        <translation>The result is beyond the range of numbers. Check the values.</translation>
    </message>
    <message>
        <source>許容差は0より大きく100未満の%で指定して下さい。</source>
        <translation>Give the tolerance in % above 0 and below 100.</translation>
    </message>
    <message>
        <source>入力レベルを確認して下さい。</source>
        <translation>Check the input level.</translation>
    </message>
    <message>
        <source>定格電力とディレーティング係数を確認して下さい。</source>
        <translation>Check the power rating and the derating factor.</translation>
    </message>
    <message>
        <source>試行回数は%1以上%2以下で指定して下さい。</source>
        <translation>Give a number of trials from %1 to %2.</translation>
    </message>
    <message>
        <source>周波数の範囲を確認して下さい。</source>
        <translation>Check the frequency range.</translation>
    </message>
    <message>
        <source>信号源Ｚが 0 (理想電圧源) ではＳパラメータを求められません。信号源Ｚを指定して下さい。</source>
        <translation>A source Z of 0 (an ideal voltage source) has no S-parameters. Give a source Z.</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>ファイル名にできない名前です</source>
        <translation>The name cannot be a file name</translation>
    </message>
    <message>
        <source>系列ファイルのフォルダの外を指しています</source>
        <translation>It points outside the folder of the series files</translation>
    </message>
    <message>
        <source>値が %1 個を超えています</source>
        <translation>More than %1 values</translation>
    </message>
    <message>
        <source>通常のファイルではありません</source>
        <translation>Not a regular file</translation>
    </message>
    <message>
        <source>書き込みが途中で止まりました</source>
        <translation>The write stopped part way</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます (上限 %1 バイト)</source>
        <translation>The file is too large (at most %1 bytes)</translation>
    </message>
    <message>
        <source>ディスクの空き容量がありません</source>
        <translation>No space left on device</translation>
    </message>
    <message>
        <source>アクセスが許可されていません</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>読み取り専用のファイルシステムです</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>ファイルまたはフォルダが見つかりません</source>
        <translation>No such file or directory</translation>
    </message>
    <message>
        <source>ファイルではなくフォルダです</source>
        <translation>Is a directory</translation>
    </message>
    <message>
        <source>ディスクの使用量の上限を超えました</source>
        <translation>Disk quota exceeded</translation>
    </message>
    <message>
        <source>入出力エラーが発生しました</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます</source>
        <translation>File too large</translation>
    </message>
    <message>
        <source>UTF-16 または UTF-32 のファイルには書き込めません</source>
        <translation>A UTF-16 or UTF-32 file cannot be written</translation>
    </message>
    <message>
        <source>%1 の値に改行が含まれています</source>
        <translation>The value of %1 holds a line break</translation>
    </message>
    <message>
        <source>%1 の値はファイルの文字コード (%2) で書けない文字を含んでいます</source>
        <translation>The value of %1 holds characters that the file&apos;s encoding (%2) cannot write</translation>
    </message>
    <message>
        <source>%1 の名前はファイルの文字コード (%2) で書けない文字を含んでいます</source>
        <translation>The name %1 holds characters that the file&apos;s encoding (%2) cannot write</translation>
    </message>
    <message>
        <source>書き込むと他の値の読み方が変わってしまいます</source>
        <translation>Writing it would change how other values read</translation>
    </message>
</context>
<context>
    <name>FrequencyPlot</name>
    <message>
        <source>周波数特性: |S21| とリターンロス (dB)、対数の周波数軸</source>
        <translation>Frequency response: |S21| and return loss (dB) on a logarithmic frequency axis</translation>
    </message>
    <message>
        <source>|S21| (dB)</source>
        <translation>|S21| (dB)</translation>
    </message>
    <message>
        <source>入力側リターンロス (dB)</source>
        <translation>Input return loss (dB)</translation>
    </message>
    <message>
        <source>出力側リターンロス (dB)</source>
        <translation>Output return loss (dB)</translation>
    </message>
    <message>
        <source>dB</source>
        <translation>dB</translation>
    </message>
    <message>
        <source>周波数 (Hz)</source>
        <translation>Frequency (Hz)</translation>
    </message>
</context>
<context>
    <name>LevelUnit</name>
    <message>
        <source>W</source>
        <translation>W</translation>
    </message>
    <message>
        <source>mW</source>
        <translation>mW</translation>
    </message>
    <message>
        <source>dBm</source>
        <translation>dBm</translation>
    </message>
    <message>
        <source>V入力</source>
        <translation>V in</translation>
    </message>
    <message>
        <source>V起電力</source>
        <translation>V EMF</translation>
    </message>
</context>
<context>
    <name>Network</name>
    <message>
        <source>抵抗値と入出力インピーダンス値を確認して下さい。</source>
        <translation>Check the resistor values and the input and output impedances.</translation>
    </message>
</context>
<context>
    <name>Packages</name>
    <message>
        <source>UTF-8 のテキストではありません</source>
        <translation>not UTF-8 text</translation>
    </message>
    <message>
        <source>引用符が閉じていません</source>
        <translation>a quote is not closed</translation>
    </message>
    <message>
        <source>見出しの行は %1 です</source>
        <translation>the header line must be %1</translation>
    </message>
    <message>
        <source>列の数が %1 ではなく %2 です</source>
        <translation>%2 columns instead of %1</translation>
    </message>
    <message>
        <source>名前がありません</source>
        <translation>no name</translation>
    </message>
    <message>
        <source>%1 が数値ではありません: %2</source>
        <translation>%1 is not a number: %2</translation>
    </message>
    <message>
        <source>%1 は 0 より大きい値にして下さい</source>
        <translation>%1 must be above 0</translation>
    </message>
    <message>
        <source>%1 は 0 以上の値にして下さい</source>
        <translation>%1 must be 0 or more</translation>
    </message>
    <message>
        <source>zero_power_c は knee_c より高い温度にして下さい</source>
        <translation>zero_power_c must be above knee_c</translation>
    </message>
    <message>
        <source>見出しの行がありません</source>
        <translation>no header line</translation>
    </message>
    <message>
        <source>%1 の %2 行目: %3</source>
        <translation>%1, line %2: %3</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>周囲温度が数値ではありません</source>
        <translation>The ambient temperature is not a number</translation>
    </message>
    <message>
        <source>周囲温度 %1 ℃ は %2 のゼロ電力温度 %3 ℃ 以上です: 電力をかけられません</source>
        <translation>The ambient temperature %1 °C is at or above the zero-power temperature %3 °C of %2: no power is allowed</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>結果ファイルを書き込めませんでした: %1 (%2)</source>
        <translation>Could not write the result file: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>ResultsModel</name>
    <message>
        <source>%1 (R%2)</source>
        <translation>%1 (R%2)</translation>
    </message>
    <message>
        <source>%1 ～ %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>第2抵抗</source>
        <translation>2nd resistor</translation>
    </message>
    <message>
        <source>目標(dB)</source>
        <translation>Target(dB)</translation>
    </message>
    <message>
        <source>R1</source>
        <translation>R1</translation>
    </message>
    <message>
        <source>Zin(Ω)</source>
        <translation>Zin(Ω)</translation>
    </message>
    <message>
        <source>Zout(Ω)</source>
        <translation>Zout(Ω)</translation>
    </message>
    <message>
        <source>減衰(dB)</source>
        <translation>Att.(dB)</translation>
    </message>
    <message>
        <source>dB偏差(%)</source>
        <translation>dB dev.(%)</translation>
    </message>
    <message>
        <source>Z偏差(%)</source>
        <translation>Z dev.(%)</translation>
    </message>
    <message>
        <source>結果ファイルの偏差: 目標に対する百分率 (減衰が目標より小さいと正)</source>
        <translation>The deviation of the result file: percent of the target (positive when the attenuation is below the target)</translation>
    </message>
    <message>
        <source>入力Ｚと出力Ｚのうち目標Ｚから遠い方の偏差 (目標Ｚに対する百分率)</source>
        <translation>The deviation of whichever of input Z and output Z is farther from the target Z (percent of the target Z)</translation>
    </message>
    <message>
        <source>指定の入力レベルで最も大きい抵抗の電力 (並べ替えはできません)</source>
        <translation>The largest power in one resistor at the given input level (cannot be sorted)</translation>
    </message>
    <message>
        <source>各抵抗が指定の許容差内にあるときの減衰の最悪値の範囲 (並べ替えはできません)</source>
        <translation>The worst-case range of the attenuation with every resistor within the given tolerance (cannot be sorted)</translation>
    </message>
    <message>
        <source>最大電力</source>
        <translation>Max. power</translation>
    </message>
    <message>
        <source>減衰範囲</source>
        <translation>Att. range</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>ResultsPlot</name>
    <message>
        <source>目標ごとの最良の組み合わせ: 減衰 − 目標 (dB)、許容差による最悪値の範囲、許容dB帯</source>
        <translation>The best pair of each target: attenuation − target (dB), its worst-case range from the tolerance, and the accepted dB band</translation>
    </message>
    <message>
        <source>減衰 − 目標 (dB)</source>
        <translation>Attenuation − target (dB)</translation>
    </message>
    <message>
        <source>目標 (dB)</source>
        <translation>Target (dB)</translation>
    </message>
</context>
<context>
    <name>Search</name>
    <message>
        <source>dB毎の格納領域を作成しています</source>
        <translation>Preparing the lists of each dB</translation>
    </message>
    <message>
        <source>検索メモリの上限 %1 MiB で中断しました。許容誤差を狭めるか、ステップを大きくするか、小さな系列にして下さい。</source>
        <translation>Stopped at the search&apos;s memory bound of %1 MiB: narrow the tolerances, raise the step or take a smaller series.</translation>
    </message>
    <message>
        <source>メモリが不足したため処理を中断しました</source>
        <translation>Stopped: not enough memory</translation>
    </message>
    <message>
        <source>出力Ｚ = %1 を目標値とした自動計算を行います。<byte value="xd"/>
%2 というファイルで出力され、既にあった場合上書きされます。<byte value="xd"/>
開始しても良いですか？（かなり時間がかかります）</source>
        <translation>Automatic search for a target output Z of %1.<byte value="xd"/>
The results go into the file %2, which is overwritten if it exists.<byte value="xd"/>
Start now? (It can take quite a while.)</translation>
    </message>
    <message>
        <source>処理結果が10000行を超えています。ステップ数を大きくとるか<byte value="xd"/>
許容誤差を狭めて計算しなおした方が良いと思われますが・・・<byte value="xd"/>
ファイルへの出力を中断しますか？</source>
        <translation>The results exceed 10000 lines. A larger step<byte value="xd"/>
or narrower tolerances would probably serve better...<byte value="xd"/>
Stop writing the file?</translation>
    </message>
    <message>
        <source>処理終了 (所要時間 %1)</source>
        <translation>Done (time taken %1)</translation>
    </message>
    <message>
        <source>%1 に %2 行のデータを出力しました。<byte value="xd"/>
ファイルを開きますか？</source>
        <translation>%2 lines of data written to %1.<byte value="xd"/>
Open the file?</translation>
    </message>
    <message>
        <source>ファイルを開けませんでした。結果は %1 にあります。</source>
        <translation>Could not open the file. The results are in %1.</translation>
    </message>
    <message>
        <source>自動計算の開始</source>
        <translation>Start of the search</translation>
    </message>
    <message>
        <source>dB許容誤差は 1～20 までの整数値を入力して下さい</source>
        <translation>Enter a dB tolerance as a whole number from 1 to 20</translation>
    </message>
    <message>
        <source>Z許容誤差は 1～500 までの整数値を入力して下さい</source>
        <translation>Enter a Z tolerance as a whole number from 1 to 500</translation>
    </message>
    <message>
        <source>開始値は 0～100 までの実数値を入力して下さい</source>
        <translation>Enter a start from 0 to 100</translation>
    </message>
    <message>
        <source>終了値は 0～100 までの実数値を入力して下さい</source>
        <translation>Enter an end from 0 to 100</translation>
    </message>
    <message>
        <source>ステップ値は 0～10 までの実数値を入力して下さい</source>
        <translation>Enter a step from 0 to 10</translation>
    </message>
    <message>
        <source>開始値 &lt; 終了値となるよう入力して下さい</source>
        <translation>Enter a start &lt; the end</translation>
    </message>
    <message>
        <source>算出dBの列挙が誤っています</source>
        <translation>The list of dB is wrong</translation>
    </message>
    <message>
        <source>算出dBは少なくとも２つ以上必要です</source>
        <translation>The list needs at least two dB values</translation>
    </message>
    <message>
        <source>抵抗値は 0.1～500M までの値を入力して下さい</source>
        <translation>Enter resistor values from 0.1 to 500M</translation>
    </message>
    <message>
        <source>最小値 &lt; 最大値となるよう入力して下さい</source>
        <translation>Enter a minimum &lt; the maximum</translation>
    </message>
    <message>
        <source>目標出力Z値は 0.1～500M までの値を入力して下さい</source>
        <translation>Enter a target output Z from 0.1 to 500M</translation>
    </message>
    <message>
        <source>基本入力Ｚ値は 0.1～500M までの値を入力して下さい</source>
        <translation>Enter an input Z from 0.1 to 500M</translation>
    </message>
    <message>
        <source>基本出力Ｚ値は 0.1～500M までの値を入力して下さい</source>
        <translation>Enter an output Z from 0.1 to 500M</translation>
    </message>
    <message>
        <source>処理中断</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>各抵抗の組み合わせを計算しています</source>
        <translation>Calculating the resistor combinations</translation>
    </message>
    <message>
        <source>(パターン数:%1 / %2)</source>
        <translation>(pairs: %1 / %2)</translation>
    </message>
    <message>
        <source> 経過時間 %1</source>
        <translation> elapsed %1</translation>
    </message>
    <message>
        <source>結果の集計・出力中</source>
        <translation>Writing the results</translation>
    </message>
    <message>
        <source>結果の集計・出力中 &#x3000;残り:%1 / 経過時間%2</source>
        <translation>Writing the results, left: %1 / elapsed %2</translation>
    </message>
</context>
<context>
    <name>Steps</name>
    <message>
        <source>最小抵抗値～最大抵抗値の範囲に系列の値がありません。</source>
        <translation>The series has no values between the minimum and the maximum resistance.</translation>
    </message>
    <message>
        <source>%1 dB の区間の候補が見つかりません。系列・範囲を確認して下さい。</source>
        <translation>No candidates for the %1 dB section. Check the series and the range.</translation>
    </message>
    <message>
        <source>区間の抵抗値を計算できませんでした。値を確認して下さい。</source>
        <translation>The sections&apos; values could not be computed. Check the values.</translation>
    </message>
</context>
<context>
    <name>StepsModel</name>
    <message>
        <source>公称(dB)</source>
        <translation>Nominal (dB)</translation>
    </message>
    <message>
        <source>減衰(dB)</source>
        <translation>Built (dB)</translation>
    </message>
    <message>
        <source>誤差(dB)</source>
        <translation>Error (dB)</translation>
    </message>
    <message>
        <source>抵抗値</source>
        <translation>Resistors</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>State</translation>
    </message>
    <message>
        <source>入る区間(dB)</source>
        <translation>Sections in (dB)</translation>
    </message>
    <message>
        <source>Zin(Ω)</source>
        <translation>Zin (Ω)</translation>
    </message>
    <message>
        <source>リターンロス(dB)</source>
        <translation>Return loss (dB)</translation>
    </message>
    <message>
        <source>区間(dB)</source>
        <translation>Section (dB)</translation>
    </message>
    <message>
        <source>抵抗</source>
        <translation>Resistor</translation>
    </message>
    <message>
        <source>部品</source>
        <translation>Part</translation>
    </message>
    <message>
        <source>抵抗値(Ω)</source>
        <translation>Value (Ω)</translation>
    </message>
    <message>
        <source>電圧(V)</source>
        <translation>Voltage (V)</translation>
    </message>
    <message>
        <source>電力(W)</source>
        <translation>Power (W)</translation>
    </message>
    <message>
        <source>定格比(%)</source>
        <translation>Of rating (%)</translation>
    </message>
    <message>
        <source>最大誤差の状態</source>
        <translation>The state of the largest error</translation>
    </message>
    <message>
        <source>%1 (各線)</source>
        <translation>%1 (each line)</translation>
    </message>
</context>
<context>
    <name>Topology</name>
    <message>
        <source>Ｌ型</source>
        <translation>L</translation>
    </message>
    <message>
        <source>π型</source>
        <translation>π</translation>
    </message>
    <message>
        <source>Ｔ型</source>
        <translation>T</translation>
    </message>
    <message>
        <source>BT型</source>
        <translation>BT</translation>
    </message>
    <message>
        <source>Ｕ型</source>
        <translation>U</translation>
    </message>
    <message>
        <source>Ｏ型</source>
        <translation>O</translation>
    </message>
    <message>
        <source>Ｈ型</source>
        <translation>H</translation>
    </message>
    <message>
        <source>BH型</source>
        <translation>BH</translation>
    </message>
</context>
<context>
    <name>TopologyPicture</name>
    <message>
        <source>%1 (各線)</source>
        <translation>%1 (each line)</translation>
    </message>
</context>
<context>
    <name>frmDetails</name>
    <message>
        <source>詳細解析</source>
        <translation>Detailed Analysis</translation>
    </message>
    <message>
        <source>条件</source>
        <translation>Conditions</translation>
    </message>
    <message>
        <source>入力レベル</source>
        <translation>Input level</translation>
    </message>
    <message>
        <source>信号源Ｚ(Ω)</source>
        <translation>Source Z(Ω)</translation>
    </message>
    <message>
        <source>負荷Ｚ(Ω)</source>
        <translation>Load Z(Ω)</translation>
    </message>
    <message>
        <source>定格電力(W)</source>
        <translation>Rating(W)</translation>
    </message>
    <message>
        <source>ディレーティング</source>
        <translation>Derating</translation>
    </message>
    <message>
        <source>許容差(±%)</source>
        <translation>Tolerance(±%)</translation>
    </message>
    <message>
        <source>試行回数</source>
        <translation>Trials</translation>
    </message>
    <message>
        <source>乱数シード</source>
        <translation>Random seed</translation>
    </message>
    <message>
        <source>抵抗ごとの電力</source>
        <translation>Power per resistor</translation>
    </message>
    <message>
        <source>整合</source>
        <translation>Match</translation>
    </message>
    <message>
        <source>許容差による変動</source>
        <translation>Spread within the tolerance</translation>
    </message>
    <message>
        <source>電圧損失の分布(モンテカルロ)</source>
        <translation>Voltage loss spread (Monte Carlo)</translation>
    </message>
    <message>
        <source>最大</source>
        <translation>Highest</translation>
    </message>
    <message>
        <source>過負荷</source>
        <translation>Overload</translation>
    </message>
    <message>
        <source>R%1 が数値ではありません。</source>
        <translation>R%1 is not a number.</translation>
    </message>
    <message>
        <source>信号源Ｚが数値ではありません。</source>
        <translation>The source Z is not a number.</translation>
    </message>
    <message>
        <source>負荷Ｚが数値ではありません。</source>
        <translation>The load Z is not a number.</translation>
    </message>
    <message>
        <source>入力レベルが数値ではありません。</source>
        <translation>The input level is not a number.</translation>
    </message>
    <message>
        <source>定格電力が数値ではありません。</source>
        <translation>The rating is not a number.</translation>
    </message>
    <message>
        <source>ディレーティングが数値ではありません。</source>
        <translation>The derating is not a number.</translation>
    </message>
    <message>
        <source>許容差が数値ではありません。</source>
        <translation>The tolerance is not a number.</translation>
    </message>
    <message>
        <source>試行回数は整数で入力して下さい。</source>
        <translation>Enter the trials as a whole number.</translation>
    </message>
    <message>
        <source>乱数シードは 0 以上の整数で入力して下さい。</source>
        <translation>Enter the seed as a whole number of 0 or more.</translation>
    </message>
    <message>
        <source>抵抗値</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>判定</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Ｚ</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>相手Ｚ</source>
        <translation>Facing Z</translation>
    </message>
    <message>
        <source>反射係数</source>
        <translation>Reflection</translation>
    </message>
    <message>
        <source>リターンロス(dB)</source>
        <translation>Return loss(dB)</translation>
    </message>
    <message>
        <source>入力側</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>出力側</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>最悪値 下限</source>
        <translation>Worst low</translation>
    </message>
    <message>
        <source>最悪値 上限</source>
        <translation>Worst high</translation>
    </message>
    <message>
        <source>平均</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>標準偏差</source>
        <translation>Std. deviation</translation>
    </message>
    <message>
        <source>0.1%点</source>
        <translation>0.1% point</translation>
    </message>
    <message>
        <source>99.9%点</source>
        <translation>99.9% point</translation>
    </message>
    <message>
        <source>電圧損失(dB)</source>
        <translation>Voltage loss(dB)</translation>
    </message>
    <message>
        <source>挿入損失(dB)</source>
        <translation>Insertion loss(dB)</translation>
    </message>
    <message>
        <source>電力損失(dB)</source>
        <translation>Power loss(dB)</translation>
    </message>
    <message>
        <source>入力Ｚ</source>
        <translation>Zin</translation>
    </message>
    <message>
        <source>出力Ｚ</source>
        <translation>Zout</translation>
    </message>
    <message>
        <source>分布</source>
        <translation>Spread</translation>
    </message>
    <message>
        <source>一様</source>
        <translation>Uniform</translation>
    </message>
    <message>
        <source>正規(許容差＝3σ)</source>
        <translation>Normal (tolerance = 3σ)</translation>
    </message>
    <message>
        <source>入力電力 %1&#x3000;負荷電力 %2&#x3000;抵抗の合計 %3&#x3000;許容電力 %4</source>
        <translation>Input power %1   Load power %2   Resistors in all %3   Allowed %4</translation>
    </message>
    <message>
        <source>挿入損失 %1&#x3000;電力損失 %2&#x3000;整合時の損失 %3 (影像Ｚ %4 / %5)</source>
        <translation>Insertion loss %1   Power loss %2   Matched loss %3 (image Z %4 / %5)</translation>
    </message>
    <message>
        <source>電圧</source>
        <translation>Voltage</translation>
    </message>
    <message>
        <source>電流</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>電力</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>定格比</source>
        <translation>Of rating</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>部品のパッケージ</source>
        <translation>Package</translation>
    </message>
    <message>
        <source>カスタム (定格電力・ディレーティング)</source>
        <translation>Custom (rating and derating)</translation>
    </message>
    <message>
        <source>周囲温度(℃)</source>
        <translation>Ambient(°C)</translation>
    </message>
    <message>
        <source>周囲温度が数値ではありません。</source>
        <translation>The ambient temperature is not a number.</translation>
    </message>
    <message>
        <source>電力超過</source>
        <translation>Over power</translation>
    </message>
    <message>
        <source>電圧超過</source>
        <translation>Over voltage</translation>
    </message>
    <message>
        <source>%1 (代表値) %2: 定格 %3 × %4 = %5&#x3000;上限電圧 %6</source>
        <translation>%1 (typical) at %2: rating %3 × %4 = %5   Voltage limit %6</translation>
    </message>
    <message>
        <source>電圧比</source>
        <translation>Of voltage</translation>
    </message>
    <message>
        <source>周波数特性...</source>
        <translation>Frequency Response...</translation>
    </message>
    <message>
        <source>許容差 ±%1 % での最悪値: 入力側 リターンロス %2 VSWR %3&#x3000;出力側 リターンロス %4 VSWR %5</source>
        <translation>Worst within ±%1 %: input return loss %2 VSWR %3   output return loss %4 VSWR %5</translation>
    </message>
</context>
<context>
    <name>frmGuide</name>
    <message>
        <source>使い方</source>
        <translation>User Guide</translation>
    </message>
    <message>
        <source>戻る</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>リンクをたどる前の場所に戻ります (Alt+←)</source>
        <translation>Back to where you were before the link (Alt+←)</translation>
    </message>
    <message>
        <source>検索(&amp;F)</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation>Ctrl+F</translation>
    </message>
    <message>
        <source>前へ</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>前の一致 (Shift+F3, Shift+Enter)</source>
        <translation>Previous match (Shift+F3, Shift+Enter)</translation>
    </message>
    <message>
        <source>次へ</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>次の一致 (F3, Enter)</source>
        <translation>Next match (F3, Enter)</translation>
    </message>
    <message>
        <source>見つかりません</source>
        <translation>Not found</translation>
    </message>
    <message>
        <source>使い方が見つかりません: %1</source>
        <translation>The user guide was not found: %1</translation>
    </message>
    <message>
        <source>%1 / %2 件</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>インピーダンス計算</source>
        <translation>Impedance Calculator</translation>
    </message>
    <message>
        <source>インピーダンス計算 ver%1.%2.%3</source>
        <translation>Impedance Calculator ver%1.%2.%3</translation>
    </message>
    <message>
        <source>設定ファイルを読み込めませんでした: %1 (%2)</source>
        <translation>Could not read the settings file: %1 (%2)</translation>
    </message>
    <message>
        <source>設定ファイルを作成できませんでした: %1 (%2)</source>
        <translation>Could not create the settings file: %1 (%2)</translation>
    </message>
    <message>
        <source>抵抗種ファイルを読み込めませんでした: %1</source>
        <translation>Could not read the series files: %1</translation>
    </message>
    <message>
        <source>起動時に読み込めなかったファイルには書き込みません</source>
        <translation>A file that could not be read at the start is not written</translation>
    </message>
    <message>
        <source>名前を変更できませんでした</source>
        <translation>Could not rename the file</translation>
    </message>
    <message>
        <source>設定を保存できませんでした。
%1
%2</source>
        <translation>Could not save the settings.
%1
%2</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>はい(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>いいえ(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>結果ファイルを開く(&amp;O)</source>
        <translation>&amp;Open Result File</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>ツール(&amp;T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>詳細解析(&amp;D)...</source>
        <translation>&amp;Detailed Analysis...</translation>
    </message>
    <message>
        <source>異なるインピーダンスの設計(&amp;U)...</source>
        <translation>&amp;Unequal Impedance Design...</translation>
    </message>
    <message>
        <source>表示言語(&amp;L)</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>表示言語は次回の起動から切り替わります</source>
        <translation>The language changes at the next start</translation>
    </message>
    <message>
        <source>表示言語を保存できませんでした: %1</source>
        <translation>Could not save the language: %1</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>結果ファイルがありません: %1</source>
        <translation>There is no result file: %1</translation>
    </message>
    <message>
        <source>結果ファイルを開けませんでした: %1</source>
        <translation>Could not open the result file: %1</translation>
    </message>
    <message>
        <source>バージョン情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>インピーダンス計算 ver%1.%2.%3
%4

Copyright (C) 2026-2027 The Ohmix developers
このプログラムはフリーソフトウェアです。
GNU 一般公衆利用許諾書 (GPL) バージョン 3 またはそれ以降の
条件のもとで再配布・改変できます。無保証です。

Qt %5 (LGPL v3) を使用しています。</source>
        <translation>Impedance Calculator ver%1.%2.%3
%4

Copyright (C) 2026-2027 The Ohmix developers
This program is free software: you can redistribute it and/or
modify it under the terms of the GNU General Public License,
version 3 or any later version. It comes with no warranty.

Uses Qt %5 (LGPL v3).</translation>
    </message>
    <message>
        <source>Ｚｉｎ→Ｚｏｕｔ，π型Ｒ２→Ｒ３,Ｔ型Ｒ１→Ｒ２,BT型Ｒ２→Ｒ３</source>
        <translation>Zin→Zout, π R2→R3, T R1→R2, BT R2→R3</translation>
    </message>
    <message>
        <source>使用候補の抵抗値に追加したい数値をカンマ区切りで列挙します</source>
        <translation>Values to add to the candidate resistors, separated by commas</translation>
    </message>
    <message>
        <source>※水色の入力欄は共通項目のため&#x3000;「計算時にコピー」&#x3000;チェック時連動です</source>
        <translation>※ The light-blue fields are common values, linked while &quot;Copy on calc&quot; is ticked</translation>
    </message>
    <message>
        <source>入力Ｚ(Ω)</source>
        <translation>Zin(Ω)</translation>
    </message>
    <message>
        <source>出力Ｚ(Ω)</source>
        <translation>Zout(Ω)</translation>
    </message>
    <message>
        <source>減衰(dB)</source>
        <translation>Att.(dB)</translation>
    </message>
    <message>
        <source>電圧比</source>
        <translation>Vout/Vin</translation>
    </message>
    <message>
        <source>初期入力に戻る</source>
        <translation>Initial input...</translation>
    </message>
    <message>
        <source>計算時にコピー</source>
        <translation>Copy on calc</translation>
    </message>
    <message>
        <source>計算</source>
        <translation>Calc</translation>
    </message>
    <message>
        <source>消去</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>定間隔</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>dB直接指定</source>
        <translation>dB list</translation>
    </message>
    <message>
        <source>定インピーダンスパラメータ自動算出</source>
        <translation>Constant-impedance parameter search</translation>
    </message>
    <message>
        <source>開始(dB)</source>
        <translation>Start(dB)</translation>
    </message>
    <message>
        <source>終了(dB)</source>
        <translation>End(dB)</translation>
    </message>
    <message>
        <source>ステップ(dB)</source>
        <translation>Step(dB)</translation>
    </message>
    <message>
        <source>dB許容誤差(%)</source>
        <translation>dB tol.(%)</translation>
    </message>
    <message>
        <source>Z許容誤差(%)</source>
        <translation>Z tol.(%)</translation>
    </message>
    <message>
        <source>最小抵抗(Ω)</source>
        <translation>Min R(Ω)</translation>
    </message>
    <message>
        <source>最大抵抗(Ω)</source>
        <translation>Max R(Ω)</translation>
    </message>
    <message>
        <source>使用抵抗種選択</source>
        <translation>Resistor series</translation>
    </message>
    <message>
        <source>使用抵抗種追加</source>
        <translation>Added values</translation>
    </message>
    <message>
        <source>目標出力Z(Ω)</source>
        <translation>Target Z(Ω)</translation>
    </message>
    <message>
        <source>算出dB(カンマ区切り)</source>
        <translation>dB list (commas)</translation>
    </message>
    <message>
        <source>自動計算</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>中断</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>DATA フォルダを開く(&amp;D)</source>
        <translation>Open the &amp;DATA Folder</translation>
    </message>
    <message>
        <source>DATA フォルダを作成できませんでした: %1</source>
        <translation>Could not create the DATA folder: %1</translation>
    </message>
    <message>
        <source>DATA フォルダを開けませんでした: %1</source>
        <translation>Could not open the DATA folder: %1</translation>
    </message>
    <message>
        <source>結果一覧(&amp;L)...</source>
        <translation>Results &amp;List...</translation>
    </message>
    <message>
        <source>使い方(&amp;U)</source>
        <translation>&amp;User Guide</translation>
    </message>
    <message>
        <source>候補に直列の２本組を加える(&amp;S)</source>
        <translation>Add Two Parts in &amp;Series to the Candidates</translation>
    </message>
    <message>
        <source>候補に並列の２本組を加える(&amp;P)</source>
        <translation>Add Two Parts in &amp;Parallel to the Candidates</translation>
    </message>
    <message>
        <source>ステップ減衰器(&amp;A)...</source>
        <translation>&amp;Step Attenuator...</translation>
    </message>
    <message>
        <source>入力Ｚと出力Ｚが異なるパッドです。ここでの解析は両端を Z-input で終端します。設計した両端での値は詳細解析に出ます。</source>
        <translation>A pad between unequal impedances. The analysis here terminates both ends in Z-input; the figures between the ends it was designed for are in the Detailed Analysis.</translation>
    </message>
    <message>
        <source>＋直列・並列の２本組</source>
        <translation>+ pairs in series and in parallel</translation>
    </message>
    <message>
        <source>＋直列の２本組</source>
        <translation>+ pairs in series</translation>
    </message>
    <message>
        <source>＋並列の２本組</source>
        <translation>+ pairs in parallel</translation>
    </message>
    <message>
        <source>平衡型</source>
        <translation>Balanced</translation>
    </message>
</context>
<context>
    <name>frmParam</name>
    <message>
        <source>初期パラメータ入力</source>
        <translation>Initial Parameters</translation>
    </message>
    <message>
        <source>アッテネータの種類を１つ選択して下さい</source>
        <translation>Select one type of attenuator</translation>
    </message>
    <message>
        <source>設定ファイルに保存できませんでした。</source>
        <translation>Could not save to the settings file.</translation>
    </message>
    <message>
        <source>ゲイン(dB)</source>
        <translation>Gain(dB)</translation>
    </message>
    <message>
        <source>起動時この画面を出す</source>
        <translation>Show this window at start</translation>
    </message>
</context>
<context>
    <name>frmResults</name>
    <message>
        <source>結果一覧</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>目標 (件数)</source>
        <translation>Targets (pairs)</translation>
    </message>
    <message>
        <source>すべて</source>
        <translation>All</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>None</translation>
    </message>
    <message>
        <source>絞り込み</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>抵抗の表記に含む文字 (Ctrl+F)</source>
        <translation>Text in a resistor value (Ctrl+F)</translation>
    </message>
    <message>
        <source>下限</source>
        <translation>from</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>to</translation>
    </message>
    <message>
        <source>～</source>
        <translation>to</translation>
    </message>
    <message>
        <source>目標ごとに最良の組み合わせだけ(&amp;B)</source>
        <translation>Only the &amp;best pair of each target</translation>
    </message>
    <message>
        <source>dB偏差の絶対値が最も小さいもの、同じならZ偏差の絶対値が小さいもの</source>
        <translation>The smallest |dB deviation|, then the smallest |Z deviation|</translation>
    </message>
    <message>
        <source>昇順</source>
        <translation>Ascending</translation>
    </message>
    <message>
        <source>降順</source>
        <translation>Descending</translation>
    </message>
    <message>
        <source>文字列(&amp;F)</source>
        <translation>&amp;Text</translation>
    </message>
    <message>
        <source>範囲の列</source>
        <translation>Range of</translation>
    </message>
    <message>
        <source>範囲</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>並べ替え</source>
        <translation>Sort by</translation>
    </message>
    <message>
        <source>電力と許容差</source>
        <translation>Power and tolerance</translation>
    </message>
    <message>
        <source>入力レベル</source>
        <translation>Input level</translation>
    </message>
    <message>
        <source>抵抗の許容差(±%)</source>
        <translation>Resistor tolerance(±%)</translation>
    </message>
    <message>
        <source>この組み合わせを解析(&amp;A)</source>
        <translation>&amp;Analyse This Pair</translation>
    </message>
    <message>
        <source>行をコピー(&amp;C)</source>
        <translation>&amp;Copy Rows</translation>
    </message>
    <message>
        <source>SPICEネットリストをコピー(&amp;S)</source>
        <translation>Copy &amp;SPICE Netlist</translation>
    </message>
    <message>
        <source>書き出し(&amp;E)...</source>
        <translation>&amp;Export...</translation>
    </message>
    <message>
        <source>表示中の行を CSV で(&amp;C)...</source>
        <translation>Shown Rows as &amp;CSV...</translation>
    </message>
    <message>
        <source>表示中の行を JSON で(&amp;J)...</source>
        <translation>Shown Rows as &amp;JSON...</translation>
    </message>
    <message>
        <source>すべての行を CSV で(&amp;V)...</source>
        <translation>All Rows as CS&amp;V...</translation>
    </message>
    <message>
        <source>すべての行を JSON で(&amp;O)...</source>
        <translation>All Rows as JS&amp;ON...</translation>
    </message>
    <message>
        <source>%1  目標Ｚ %2  基準Ｚ %3</source>
        <translation>%1  target Z %2  reference Z %3</translation>
    </message>
    <message>
        <source>R2 = %1</source>
        <translation>R2 = %1</translation>
    </message>
    <message>
        <source>R3 = %1</source>
        <translation>R3 = %1</translation>
    </message>
    <message>
        <source>抵抗種 %1</source>
        <translation>series %1</translation>
    </message>
    <message>
        <source>dB許容誤差 ±%1%</source>
        <translation>dB tolerance ±%1%</translation>
    </message>
    <message>
        <source>Z許容誤差 ±%1%</source>
        <translation>Z tolerance ±%1%</translation>
    </message>
    <message>
        <source>%1 件 (目標 %2 個、組み合わせ %3 通り)、%4 開始</source>
        <translation>%1 pairs (%2 targets, %3 combinations), started %4</translation>
    </message>
    <message>
        <source>&#x3000;結果ファイル %1 (%2 行)</source>
        <translation>; result file %1 (%2 lines)</translation>
    </message>
    <message>
        <source>&#x3000;結果ファイルは書き出されていません</source>
        <translation>; no result file was written</translation>
    </message>
    <message>
        <source>この実行ではまだ結果がありません。自動計算の検索が終わると、その組み合わせがここに一覧されます。</source>
        <translation>No results yet in this run. When a search ends, its pairs are listed here.</translation>
    </message>
    <message>
        <source>(なし)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>結果ファイルの順</source>
        <translation>Result file order</translation>
    </message>
    <message>
        <source>%1 dB&#x3000;%2 件</source>
        <translation>%1 dB: %2</translation>
    </message>
    <message>
        <source>範囲の値が読めません: %1</source>
        <translation>The range value cannot be read: %1</translation>
    </message>
    <message>
        <source>%1 / %2 件を表示</source>
        <translation>%1 of %2 shown</translation>
    </message>
    <message>
        <source>入力レベルが数値ではありません</source>
        <translation>The input level is not a number</translation>
    </message>
    <message>
        <source>許容差が数値ではありません</source>
        <translation>The tolerance is not a number</translation>
    </message>
    <message>
        <source>
許容差 ±%1%: %2 ～ %3 dB</source>
        <translation>
tolerance ±%1%: %2 to %3 dB</translation>
    </message>
    <message>
        <source>%1 dB: R1 = %2, %3 = %4
減衰 %5 dB (偏差 %6%)</source>
        <translation>%1 dB: R1 = %2, %3 = %4
attenuation %5 dB (deviation %6%)</translation>
    </message>
    <message>
        <source>%1 dB: 組み合わせなし</source>
        <translation>%1 dB: no pair</translation>
    </message>
    <message>
        <source>行をクリップボードにコピーしました。</source>
        <translation>Rows copied to the clipboard.</translation>
    </message>
    <message>
        <source>SPICEネットリストをクリップボードにコピーしました。</source>
        <translation>SPICE netlist copied to the clipboard.</translation>
    </message>
    <message>
        <source>入力がロックされている間は解析できません。</source>
        <translation>Cannot analyse while the inputs are locked.</translation>
    </message>
    <message>
        <source>メインウィンドウで解析しました。</source>
        <translation>Analysed in the main window.</translation>
    </message>
    <message>
        <source>結果の書き出し</source>
        <translation>Export Results</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation>JSON (*.json)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1 に書き出しました。</source>
        <translation>Exported to %1.</translation>
    </message>
    <message>
        <source>書き出す結果がありません。</source>
        <translation>No results to export.</translation>
    </message>
    <message>
        <source>書き出せませんでした: %1 (%2)</source>
        <translation>Could not export: %1 (%2)</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>下限が上限より大きいので、入れ替えて絞り込みました。</source>
        <translation>The lower bound is above the upper one: the range between them is shown.</translation>
    </message>
    <message>
        <source>%1 = %2</source>
        <translation>%1 = %2</translation>
    </message>
    <message>
        <source>R%1 ×%2</source>
        <translation>R%1 ×%2</translation>
    </message>
    <message>
        <source>部品 %1</source>
        <translation>parts %1</translation>
    </message>
</context>
<context>
    <name>frmSteps</name>
    <message>
        <source>ステップ減衰器</source>
        <translation>Step Attenuator</translation>
    </message>
    <message>
        <source>直列(a+b)</source>
        <translation>Series (a+b)</translation>
    </message>
    <message>
        <source>並列(a//b)</source>
        <translation>Parallel (a//b)</translation>
    </message>
    <message>
        <source>バイパス経路の抵抗。１つの値か、区間ごとにカンマ区切り</source>
        <translation>The resistance of the bypass path: one value, or one per section separated by commas</translation>
    </message>
    <message>
        <source>区間(dB)</source>
        <translation>Sections (dB)</translation>
    </message>
    <message>
        <source>形式</source>
        <translation>Topology</translation>
    </message>
    <message>
        <source>インピーダンス(Ω)</source>
        <translation>Impedance (Ω)</translation>
    </message>
    <message>
        <source>抵抗系列</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>２本組</source>
        <translation>Two parts</translation>
    </message>
    <message>
        <source>最小抵抗値(Ω)</source>
        <translation>Minimum (Ω)</translation>
    </message>
    <message>
        <source>最大抵抗値(Ω)</source>
        <translation>Maximum (Ω)</translation>
    </message>
    <message>
        <source>スイッチ抵抗(Ω)</source>
        <translation>Switch resistance (Ω)</translation>
    </message>
    <message>
        <source>入力レベル</source>
        <translation>Input level</translation>
    </message>
    <message>
        <source>定格(W)</source>
        <translation>Rating (W)</translation>
    </message>
    <message>
        <source>設計(&amp;D)</source>
        <translation>&amp;Design</translation>
    </message>
    <message>
        <source>CSV 出力(&amp;C)...</source>
        <translation>Export &amp;CSV...</translation>
    </message>
    <message>
        <source>ネットリスト出力(&amp;N)...</source>
        <translation>Export &amp;Netlist...</translation>
    </message>
    <message>
        <source>状態の表で選んだ状態（選ばないときは最大誤差の状態）の SPICE ネットリスト</source>
        <translation>The SPICE netlist of the state selected in the states table (without a selection, of the worst state)</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>States</translation>
    </message>
    <message>
        <source>区間</source>
        <translation>Sections</translation>
    </message>
    <message>
        <source>電力</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>区間は 0 より大きい dB 値を 1～%1 個、カンマ区切りで入力して下さい</source>
        <translation>Enter 1 to %1 section attenuations above 0 dB, separated by commas</translation>
    </message>
    <message>
        <source>インピーダンスを確認して下さい</source>
        <translation>Check the impedance</translation>
    </message>
    <message>
        <source>スイッチ抵抗は 0 以上の値を１つか、区間ごとに入力して下さい</source>
        <translation>Enter one switch resistance of 0 or more, or one per section</translation>
    </message>
    <message>
        <source>最小抵抗値と最大抵抗値を確認して下さい</source>
        <translation>Check the minimum and the maximum resistance</translation>
    </message>
    <message>
        <source>定格を確認して下さい</source>
        <translation>Check the rating</translation>
    </message>
    <message>
        <source>全区間を入れたときの各部品の電力（区間の順 %1 dB）: 最大は定格の %2。最も低くなる順は %3 dB（定格の %4）。減衰の小さい区間から並べる順は%5。</source>
        <translation>The power of every part with all sections in (sections in the order %1 dB): the worst is at %2 of its rating. The order that keeps it lowest is %3 dB (%4 of the rating). Rising attenuation first is %5.</translation>
    </message>
    <message>
        <source>最良です</source>
        <translation>the best</translation>
    </message>
    <message>
        <source>最良ではありません</source>
        <translation>not the best</translation>
    </message>
    <message>
        <source>入力レベルを入力すると各部品の電力を示します</source>
        <translation>Enter an input level to see the power of every part</translation>
    </message>
    <message>
        <source>最大誤差 %1（状態 %2: %3 dB）、各区間の最良値だけのとき %4</source>
        <translation>Worst error %1 (state %2: %3 dB); with each section&apos;s own best values %4</translation>
    </message>
    <message>
        <source>。最小リターンロス %1（状態 %2）</source>
        <translation>; lowest return loss %1 (state %2)</translation>
    </message>
    <message>
        <source>書き出せませんでした: %1 (%2)</source>
        <translation>Could not export: %1 (%2)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1 に書き出しました</source>
        <translation>Written to %1</translation>
    </message>
    <message>
        <source>状態の書き出し</source>
        <translation>Export the States</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>ネットリストの書き出し</source>
        <translation>Export the Netlist</translation>
    </message>
    <message>
        <source>SPICE (*.cir *.sp *.net)</source>
        <translation>SPICE (*.cir *.sp *.net)</translation>
    </message>
    <message>
        <source>平衡型</source>
        <translation>Balanced</translation>
    </message>
    <message>
        <source>各区間を平衡型（U・O・H・ブリッジH）にします。直列の抵抗は各線に１本ずつ</source>
        <translation>Makes every section balanced (U, O, H, bridged-H): each series resistor once in each line</translation>
    </message>
</context>
<context>
    <name>frmSweep</name>
    <message>
        <source>周波数特性</source>
        <translation>Frequency Response</translation>
    </message>
    <message>
        <source>カスタム (ESL・EPC を入力)</source>
        <translation>Custom (type ESL and EPC)</translation>
    </message>
    <message>
        <source>条件</source>
        <translation>Conditions</translation>
    </message>
    <message>
        <source>部品のパッケージ</source>
        <translation>Package</translation>
    </message>
    <message>
        <source>ESL(H)</source>
        <translation>ESL(H)</translation>
    </message>
    <message>
        <source>EPC(F)</source>
        <translation>EPC(F)</translation>
    </message>
    <message>
        <source>信号源Ｚ(Ω)</source>
        <translation>Source Z(Ω)</translation>
    </message>
    <message>
        <source>負荷Ｚ(Ω)</source>
        <translation>Load Z(Ω)</translation>
    </message>
    <message>
        <source>開始周波数(Hz)</source>
        <translation>From(Hz)</translation>
    </message>
    <message>
        <source>終了周波数(Hz)</source>
        <translation>To(Hz)</translation>
    </message>
    <message>
        <source>点数(対数間隔)</source>
        <translation>Points (log spaced)</translation>
    </message>
    <message>
        <source>値は SI 接頭辞で入力します (p n u m k M G: m はミリ、M はメガ)。パッケージの値は代表値です。</source>
        <translation>Values take SI prefixes (p n u m k M G: m is milli, M mega). The packages&apos; values are typical.</translation>
    </message>
    <message>
        <source>.s2p に保存...</source>
        <translation>Save .s2p...</translation>
    </message>
    <message>
        <source>CSV に保存...</source>
        <translation>Save CSV...</translation>
    </message>
    <message>
        <source>ESL が数値ではありません (0.8n など)</source>
        <translation>The ESL is not a number (such as 0.8n)</translation>
    </message>
    <message>
        <source>EPC が数値ではありません (0.2p など)</source>
        <translation>The EPC is not a number (such as 0.2p)</translation>
    </message>
    <message>
        <source>信号源Ｚが数値ではありません</source>
        <translation>The source Z is not a number</translation>
    </message>
    <message>
        <source>負荷Ｚが数値ではありません</source>
        <translation>The load Z is not a number</translation>
    </message>
    <message>
        <source>周波数の範囲と点数を確認して下さい。</source>
        <translation>Check the frequency range and the points.</translation>
    </message>
    <message>
        <source>%1 で |S21| %2、リターンロス 入力 %3 / 出力 %4、VSWR %5 / %6</source>
        <translation>At %1: |S21| %2, return loss in %3 / out %4, VSWR %5 / %6</translation>
    </message>
    <message>
        <source>書き出す周波数特性がありません</source>
        <translation>There is no frequency response to export</translation>
    </message>
    <message>
        <source>書き出せませんでした: %1 (%2)</source>
        <translation>Could not export: %1 (%2)</translation>
    </message>
    <message>
        <source>周波数特性の書き出し</source>
        <translation>Export the Frequency Response</translation>
    </message>
    <message>
        <source>Touchstone (*.s2p)</source>
        <translation>Touchstone (*.s2p)</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1 に書き出しました</source>
        <translation>Exported to %1</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>frmUnequal</name>
    <message>
        <source>異なるインピーダンスの設計</source>
        <translation>Unequal Impedance Design</translation>
    </message>
    <message>
        <source>入力Ｚ(Ω)</source>
        <translation>Zin(Ω)</translation>
    </message>
    <message>
        <source>出力Ｚ(Ω)</source>
        <translation>Zout(Ω)</translation>
    </message>
    <message>
        <source>減衰(dB)</source>
        <translation>Attenuation(dB)</translation>
    </message>
    <message>
        <source>π型</source>
        <translation>π-pad</translation>
    </message>
    <message>
        <source>Ｔ型</source>
        <translation>T-pad</translation>
    </message>
    <message>
        <source>Ｌ型(最小損失)</source>
        <translation>L-pad (minimum loss)</translation>
    </message>
    <message>
        <source>設計値</source>
        <translation>Design</translation>
    </message>
    <message>
        <source>計算欄に設定(&amp;S)</source>
        <translation>&amp;Set in the Main Window</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>インピーダンスが数値ではありません。</source>
        <translation>An impedance is not a number.</translation>
    </message>
    <message>
        <source>減衰が数値ではありません。</source>
        <translation>The attenuation is not a number.</translation>
    </message>
    <message>
        <source>減衰は整合時の電力比 10·log10(入力電力/負荷電力) です。</source>
        <translation>The loss is the matched power ratio 10·log10(input power / load power).</translation>
    </message>
    <message>
        <source>向きを逆にしたＬ型: R2 を入力側 (%1) に並列、R1 を出力側 (%2) へ直列に入れます</source>
        <translation>The L turned round: R2 across the input side (%1), R1 in series towards the output side (%2)</translation>
    </message>
    <message>
        <source>最小減衰</source>
        <translation>Minimum loss</translation>
    </message>
    <message>
        <source>Ｏ型</source>
        <translation>O-pad</translation>
    </message>
    <message>
        <source>Ｈ型</source>
        <translation>H-pad</translation>
    </message>
    <message>
        <source>Ｕ型(最小損失)</source>
        <translation>U-pad (minimum loss)</translation>
    </message>
</context>
</TS>
