<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>Alarm</name>
    <message>
        <source>Crystal %1 failed: no frequency while the other sensors read</source>
        <translation>水晶 %1 不良: 他のセンサーは測定中なのに周波数がありません</translation>
    </message>
    <message>
        <source>Crystal %1 failed: %2 Hz, outside %3 to %4 MHz</source>
        <translation>水晶 %1 不良: %2 Hz、%3～%4 MHz の範囲外</translation>
    </message>
    <message>
        <source>Crystal %1 low: %2 % of its life left</source>
        <translation>水晶 %1 残量低下: 寿命の残り %2 %</translation>
    </message>
    <message>
        <source>Rate high: %1 A/s, above %2 A/s for %3 s</source>
        <translation>レート上昇: %1 Å/s、%3 秒間 %2 Å/s を超過</translation>
    </message>
    <message>
        <source>Rate low: %1 A/s, below %2 A/s for %3 s</source>
        <translation>レート低下: %1 Å/s、%3 秒間 %2 Å/s を下回る</translation>
    </message>
    <message>
        <source>Final thickness reached: %1 kA of %2 kA</source>
        <translation>最終膜厚に到達: %2 kÅ のうち %1 kÅ</translation>
    </message>
    <message>
        <source>Link lost during the run</source>
        <translation>成膜中に通信が途絶えました</translation>
    </message>
    <message>
        <source>Writing failed: %1</source>
        <translation>書き込みに失敗しました: %1</translation>
    </message>
    <message>
        <source>Disk low: %1 MB free, less than %2 MB</source>
        <translation>ディスク残量低下: 空き %1 MB、%2 MB 未満</translation>
    </message>
    <message>
        <source>raised</source>
        <translation>発生</translation>
    </message>
    <message>
        <source>cleared</source>
        <translation>解除</translation>
    </message>
    <message>
        <source>acknowledged</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>escalated</source>
        <translation>エスカレート</translation>
    </message>
</context>
<context>
    <name>AlarmBanner</name>
    <message>
        <source>Acknowledged</source>
        <translation>確認済み</translation>
    </message>
    <message>
        <source>ALARM</source>
        <translation>アラーム</translation>
    </message>
    <message>
        <source>Cleared</source>
        <translation>解除</translation>
    </message>
    <message>
        <source>raised %1</source>
        <translation>発生 %1</translation>
    </message>
    <message>
        <source>, cleared %1</source>
        <translation>、解除 %1</translation>
    </message>
    <message>
        <source>, escalated</source>
        <translation>、エスカレーション済み</translation>
    </message>
    <message>
        <source>1 alarm</source>
        <translation>アラーム 1 件</translation>
    </message>
    <message>
        <source>%1 alarms</source>
        <translation>アラーム %1 件</translation>
    </message>
    <message>
        <source>Acknowledge &amp;all (Ctrl+K)</source>
        <translation>すべて確認(&amp;A) (Ctrl+K)</translation>
    </message>
    <message>
        <source>Acknowledge</source>
        <translation>確認</translation>
    </message>
</context>
<context>
    <name>AlarmWatch</name>
    <message>
        <source>Tamrix Comm alarm</source>
        <translation>Tamrix Comm アラーム</translation>
    </message>
</context>
<context>
    <name>BrokerProbe</name>
    <message>
        <source>No answer from %1 within %2 s.</source>
        <translation>%2 秒以内に %1 から応答がありません。</translation>
    </message>
    <message>
        <source>without a user name</source>
        <translation>ユーザー名なしで</translation>
    </message>
    <message>
        <source>as &quot;%1&quot;</source>
        <translation>「%1」として</translation>
    </message>
    <message>
        <source>Connected to %1%2 %3. Publishing goes to %4/status, %4/reading, %4/run and %4/film.</source>
        <translation>%1%2 に %3 接続しました。配信先は %4/status、%4/reading、%4/run、%4/film です。</translation>
    </message>
    <message>
        <source> over TLS</source>
        <translation> (TLS)</translation>
    </message>
    <message>
        <source>No connection to %1: %2.</source>
        <translation>%1 に接続できません: %2。</translation>
    </message>
    <message>
        <source>Not tried: %1.</source>
        <translation>試行していません: %1。</translation>
    </message>
</context>
<context>
    <name>BrokerState</name>
    <message>
        <source>, queueing %1</source>
        <translation>、%1 件待機中</translation>
    </message>
    <message>
        <source>, %1 reading dropped</source>
        <translation>、%1 件の測定値を破棄</translation>
    </message>
    <message>
        <source>, %1 readings dropped</source>
        <translation>、%1 件の測定値を破棄</translation>
    </message>
    <message>
        <source>Broker: not publishing</source>
        <translation>ブローカー: 配信していません</translation>
    </message>
    <message>
        <source>Broker: connecting</source>
        <translation>ブローカー: 接続中</translation>
    </message>
    <message>
        <source>Broker: connected</source>
        <translation>ブローカー: 接続済み</translation>
    </message>
    <message>
        <source>Broker: away</source>
        <translation>ブローカー: 不在</translation>
    </message>
    <message>
        <source>Connecting to %1</source>
        <translation>%1 に接続中</translation>
    </message>
    <message>
        <source>Publishing to %1</source>
        <translation>%1 に配信中</translation>
    </message>
    <message>
        <source>%1 is not reached: %2. Trying again.</source>
        <translation>%1 に届きません: %2。再試行します。</translation>
    </message>
</context>
<context>
    <name>CErrHandler</name>
    <message>
        <source>Non Fatal Error:
</source>
        <translation>致命的でないエラー:
</translation>
    </message>
    <message>
        <source>The following error has occurred in procedure: 
%1 on line %2
Error (%3) %4</source>
        <translation>次のプロシージャでエラーが発生しました: 
%1 の %2 行目
エラー (%3) %4</translation>
    </message>
</context>
<context>
    <name>Chart</name>
    <message>
        <source>Average Rate (A/s)</source>
        <translation>平均レート (Å/s)</translation>
    </message>
    <message>
        <source>Sensor Rates (A/s)</source>
        <translation>センサーレート (Å/s)</translation>
    </message>
    <message>
        <source>Average Thickness (kA)</source>
        <translation>平均膜厚 (kÅ)</translation>
    </message>
    <message>
        <source>Sensor Thickness (kA)</source>
        <translation>センサー膜厚 (kÅ)</translation>
    </message>
    <message>
        <source>Average Rate</source>
        <translation>平均レート</translation>
    </message>
    <message>
        <source>Average Thickness</source>
        <translation>平均膜厚</translation>
    </message>
    <message>
        <source>Elapsed Time (h:mm:ss)</source>
        <translation>経過時間 (h:mm:ss)</translation>
    </message>
    <message>
        <source>Elapsed Time (s)</source>
        <translation>経過時間 (秒)</translation>
    </message>
    <message>
        <source>Sensor %1</source>
        <translation>センサー %1</translation>
    </message>
</context>
<context>
    <name>ChartComponent</name>
    <message>
        <source>Series Colour</source>
        <translation>系列の色</translation>
    </message>
    <message>
        <source>Save Image…</source>
        <translation>画像を保存…</translation>
    </message>
    <message>
        <source>Copy Data</source>
        <translation>データをコピー</translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation>画像を保存</translation>
    </message>
    <message>
        <source>PNG image (*.png);;PDF document (*.pdf)</source>
        <translation>PNG 画像 (*.png);;PDF 文書 (*.pdf)</translation>
    </message>
    <message>
        <source>The image was not saved: the file name must end in .png or .pdf.</source>
        <translation>画像は保存されませんでした: ファイル名は .png か .pdf で終わる必要があります。</translation>
    </message>
    <message>
        <source>The image could not be saved to %1.</source>
        <translation>画像を %1 に保存できませんでした。</translation>
    </message>
</context>
<context>
    <name>ChartEditor</name>
    <message>
        <source>Chart Settings</source>
        <translation>グラフ設定</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>グラフ</translation>
    </message>
    <message>
        <source>Above the plot</source>
        <translation>グラフの上</translation>
    </message>
    <message>
        <source>Below the plot</source>
        <translation>グラフの下</translation>
    </message>
    <message>
        <source>Line width</source>
        <translation>線幅</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Legend</source>
        <translation>凡例</translation>
    </message>
    <message>
        <source>X Axis (seconds)</source>
        <translation>X 軸 (秒)</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>タイトル</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>最小</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>最大</translation>
    </message>
    <message>
        <source>Grid spacing</source>
        <translation>グリッド間隔</translation>
    </message>
    <message>
        <source>Grid lines</source>
        <translation>グリッド線</translation>
    </message>
    <message>
        <source>Label spacing</source>
        <translation>ラベル間隔</translation>
    </message>
    <message>
        <source>Tick spacing</source>
        <translation>目盛り間隔</translation>
    </message>
    <message>
        <source>Y Axis</source>
        <translation>Y 軸</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>系列</translation>
    </message>
</context>
<context>
    <name>CrystalLifeBar</name>
    <message>
        <source>Crystal life %1</source>
        <translation>水晶寿命 %1</translation>
    </message>
    <message>
        <source>Crystal %1: %2 of its life left</source>
        <translation>水晶 %1: 寿命の残り %2</translation>
    </message>
</context>
<context>
    <name>DataLog</name>
    <message>
        <source>Log file size is %1. Delete?</source>
        <translation>ログファイルのサイズは %1 です。削除しますか?</translation>
    </message>
    <message>
        <source>Error: %1. %2</source>
        <translation>エラー: %1. %2</translation>
    </message>
</context>
<context>
    <name>FilmCsv</name>
    <message>
        <source>the file is not UTF-8 text</source>
        <translation>ファイルが UTF-8 のテキストではありません</translation>
    </message>
    <message>
        <source>text after the closing quote of a field</source>
        <translation>フィールドの閉じ引用符の後に文字があります</translation>
    </message>
    <message>
        <source>a quote that is never closed</source>
        <translation>閉じられていない引用符があります</translation>
    </message>
</context>
<context>
    <name>FilmEditor</name>
    <message>
        <source>Density</source>
        <translation>密度</translation>
    </message>
    <message>
        <source>Tooling</source>
        <translation>ツーリング</translation>
    </message>
    <message>
        <source>Z Factor</source>
        <translation>Z 比</translation>
    </message>
    <message>
        <source>Final Thickness</source>
        <translation>最終膜厚</translation>
    </message>
    <message>
        <source>Thick SetPt</source>
        <translation>膜厚設定値</translation>
    </message>
    <message>
        <source>Film Name</source>
        <translation>膜名</translation>
    </message>
    <message>
        <source>Save Uploaded Data to a database?</source>
        <translation>アップロードしたデータをデータベースに保存しますか?</translation>
    </message>
    <message>
        <source>Films</source>
        <translation>膜</translation>
    </message>
    <message>
        <source>Films - [</source>
        <translation>膜 - [</translation>
    </message>
    <message>
        <source>Enter new material name:</source>
        <translation>新しい材料名を入力してください:</translation>
    </message>
    <message>
        <source>New Material</source>
        <translation>新しい材料</translation>
    </message>
    <message>
        <source>Duplicate name. Select another name for Material</source>
        <translation>名前が重複しています。材料に別の名前を選んでください</translation>
    </message>
    <message>
        <source>Material Name already Exists!</source>
        <translation>材料名はすでに存在します!</translation>
    </message>
    <message>
        <source>Enter new film name:</source>
        <translation>新しい膜名を入力してください:</translation>
    </message>
    <message>
        <source>New Film</source>
        <translation>新しい膜</translation>
    </message>
    <message>
        <source>Duplicate name. Select another name for Film</source>
        <translation>名前が重複しています。膜に別の名前を選んでください</translation>
    </message>
    <message>
        <source>Film Name already Exists!</source>
        <translation>膜名はすでに存在します!</translation>
    </message>
    <message>
        <source>Delete the film %1 from the database?</source>
        <translation>膜 %1 をデータベースから削除しますか?</translation>
    </message>
    <message>
        <source>Delete the %1 selected films from the database?</source>
        <translation>選択した %1 件の膜をデータベースから削除しますか?</translation>
    </message>
    <message>
        <source>Delete Film</source>
        <translation>膜の削除</translation>
    </message>
    <message>
        <source>Reset the instrument to its defaults?</source>
        <translation>装置を初期値に戻しますか?</translation>
    </message>
    <message>
        <source>The instrument was reset to its defaults.</source>
        <translation>装置を初期値に戻しました。</translation>
    </message>
    <message>
        <source>The instrument was not reset to its defaults: %1</source>
        <translation>装置を初期値に戻せませんでした: %1</translation>
    </message>
    <message>
        <source>DB Files (*.mdb)</source>
        <translation>DB ファイル (*.mdb)</translation>
    </message>
    <message>
        <source>Open Database</source>
        <translation>データベースを開く</translation>
    </message>
    <message>
        <source>Save As Database</source>
        <translation>データベースに名前を付けて保存</translation>
    </message>
    <message>
        <source>The film database &quot;%1&quot; could not be created: %2.</source>
        <translation>膜データベース「%1」を作成できませんでした: %2。</translation>
    </message>
    <message>
        <source>The film database could not be saved as &quot;%1&quot;: %2.</source>
        <translation>膜データベースを「%1」として保存できませんでした: %2。</translation>
    </message>
    <message>
        <source>Film database error: </source>
        <translation>膜データベースのエラー: </translation>
    </message>
</context>
<context>
    <name>FilmExchange</name>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation>CSV ファイル (*.csv)</translation>
    </message>
    <message>
        <source>Export Films</source>
        <translation>膜のエクスポート</translation>
    </message>
    <message>
        <source>Import Films</source>
        <translation>膜のインポート</translation>
    </message>
    <message>
        <source>No film database is open, so there are no films to export.</source>
        <translation>膜データベースが開かれていないため、エクスポートする膜がありません。</translation>
    </message>
    <message>
        <source>The films could not be written to &quot;%1&quot;: %2.</source>
        <translation>膜を「%1」に書き込めませんでした: %2。</translation>
    </message>
    <message>
        <source>%1 films were exported to &quot;%2&quot;.</source>
        <translation>%1 件の膜を「%2」にエクスポートしました。</translation>
    </message>
    <message>
        <source>1 film was exported to &quot;%1&quot;.</source>
        <translation>1 件の膜を「%1」にエクスポートしました。</translation>
    </message>
    <message>
        <source>Nothing was imported: &quot;%1&quot; could not be read (%2).</source>
        <translation>何もインポートされませんでした:「%1」を読み込めません (%2)。</translation>
    </message>
    <message>
        <source>Nothing was imported from &quot;%1&quot;: %2 (line %3).</source>
        <translation>「%1」から何もインポートされませんでした: %2 (%3 行目)。</translation>
    </message>
    <message>
        <source>Nothing was imported from &quot;%1&quot;: its first line must be a header row naming the fields, FilmName among them.</source>
        <translation>「%1」から何もインポートされませんでした: 1 行目は FilmName を含む項目名のヘッダー行でなければなりません。</translation>
    </message>
    <message>
        <source>Importing Films</source>
        <translation>膜をインポート中</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>%1 行目: %2</translation>
    </message>
    <message>
        <source>The import was cancelled: nothing was imported from &quot;%1&quot;.</source>
        <translation>インポートは取り消されました:「%1」から何もインポートされていません。</translation>
    </message>
    <message>
        <source>
No film was imported.</source>
        <translation>
膜はインポートされませんでした。</translation>
    </message>
    <message>
        <source>%1 films were imported from &quot;%2&quot;.</source>
        <translation>「%2」から %1 件の膜をインポートしました。</translation>
    </message>
    <message>
        <source>1 film was imported from &quot;%1&quot;.</source>
        <translation>「%1」から 1 件の膜をインポートしました。</translation>
    </message>
    <message>
        <source>

%1 rows were refused:
</source>
        <translation>

%1 行が拒否されました:
</translation>
    </message>
    <message>
        <source>

1 row was refused:
</source>
        <translation>

1 行が拒否されました:
</translation>
    </message>
    <message>
        <source>
... and %1 more.</source>
        <translation>
... ほか %1 件。</translation>
    </message>
    <message>
        <source>it has %1 fields, the header %2</source>
        <translation>項目数が %1 で、ヘッダーは %2 です</translation>
    </message>
    <message>
        <source>it has no film name</source>
        <translation>膜名がありません</translation>
    </message>
    <message>
        <source>the film name &quot;%1&quot; is longer than %2 characters</source>
        <translation>膜名「%1」が %2 文字を超えています</translation>
    </message>
    <message>
        <source>UnitFilm and NewFilm cannot be used for film names</source>
        <translation>UnitFilm と NewFilm は膜名に使用できません</translation>
    </message>
    <message>
        <source>the film name &quot;%1&quot; contains a control character, which cannot be sent to the instrument</source>
        <translation>膜名「%1」に装置へ送信できない制御文字が含まれています</translation>
    </message>
    <message>
        <source>the film name &quot;%1&quot; contains &quot;!&quot;, which cannot be sent to the instrument</source>
        <translation>膜名「%1」に装置へ送信できない「!」が含まれています</translation>
    </message>
    <message>
        <source>a film named &quot;%1&quot; exists already</source>
        <translation>「%1」という膜はすでに存在します</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not a number</source>
        <translation>%1「%2」は数値ではありません</translation>
    </message>
    <message>
        <source>the material name &quot;%1&quot; is longer than %2 characters</source>
        <translation>材料名「%1」が %2 文字を超えています</translation>
    </message>
    <message>
        <source>the material %1 has density %2 and Z-factor %3 here</source>
        <translation>ここでは材料 %1 の密度は %2、Z 比は %3 です</translation>
    </message>
</context>
<context>
    <name>FilmRules</name>
    <message>
        <source>A film name cannot contain control characters (%1): the
instrument could not receive it. Please select another name.</source>
        <translation>膜名に制御文字 (%1) は使用できません。
装置が受信できません。別の名前を選んでください。</translation>
    </message>
    <message>
        <source>A film name cannot contain &quot;!&quot;: the instrument could
not receive it. Please select another name.</source>
        <translation>膜名に「!」は使用できません。
装置が受信できません。別の名前を選んでください。</translation>
    </message>
    <message>
        <source>Invalid Film Name!</source>
        <translation>無効な膜名です!</translation>
    </message>
    <message>
        <source>UnitFilm and NewFilm cannot be used for
film names. Please select another name.</source>
        <translation>UnitFilm と NewFilm は膜名に
使用できません。別の名前を選んでください。</translation>
    </message>
</context>
<context>
    <name>FilmStore</name>
    <message>
        <source>the SQLite driver of Qt is not installed</source>
        <translation>Qt の SQLite ドライバーがインストールされていません</translation>
    </message>
    <message>
        <source>the SQLite driver of Qt gave no connection handle</source>
        <translation>Qt の SQLite ドライバーが接続ハンドルを返しませんでした</translation>
    </message>
    <message>
        <source>a statement took longer than %1 s and was stopped (%2)</source>
        <translation>文の実行が %1 秒を超えたため中止しました (%2)</translation>
    </message>
    <message>
        <source>no database is open</source>
        <translation>データベースが開かれていません</translation>
    </message>
    <message>
        <source>table %1</source>
        <translation>テーブル %1</translation>
    </message>
    <message>
        <source>its %1 is a view, not a table</source>
        <translation>%1 はテーブルではなくビューです</translation>
    </message>
    <message>
        <source>its %1 is a %2 table, not an ordinary one</source>
        <translation>%1 は通常のテーブルではなく %2 テーブルです</translation>
    </message>
    <message>
        <source>its %1 table is a WITHOUT ROWID table</source>
        <translation>%1 テーブルは WITHOUT ROWID テーブルです</translation>
    </message>
    <message>
        <source>its %1 table has columns named rowid, _rowid_ and oid, which hide the key of its rows</source>
        <translation>%1 テーブルに rowid、_rowid_、oid という列があり、行のキーが隠れています</translation>
    </message>
    <message>
        <source>it has a trigger (%1) on its %2 table</source>
        <translation>%2 テーブルにトリガー (%1) があります</translation>
    </message>
    <message>
        <source>its Film table has no FilmNum column, and no PRIMARYKEY index by which a file of the older layout is converted</source>
        <translation>Film テーブルに FilmNum 列がなく、旧形式のファイルを変換するための PRIMARYKEY インデックスもありません</translation>
    </message>
    <message>
        <source>it cannot be read (%1)</source>
        <translation>読み込めません (%1)</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>ファイルが空です</translation>
    </message>
    <message>
        <source>it is a Microsoft Access (Jet) database, which this program cannot read; its films have to be entered again or imported</source>
        <translation>このプログラムでは読めない Microsoft Access (Jet) データベースです。膜は入力し直すかインポートしてください</translation>
    </message>
    <message>
        <source>it is not a database file</source>
        <translation>データベースファイルではありません</translation>
    </message>
    <message>
        <source>it is in use by another program, which holds it locked (%1)</source>
        <translation>別のプログラムが使用中でロックされています (%1)</translation>
    </message>
    <message>
        <source>the database is damaged (%1)</source>
        <translation>データベースが破損しています (%1)</translation>
    </message>
    <message>
        <source>it is a database without the film tables (no %1)</source>
        <translation>膜のテーブルがないデータベースです (%1 がありません)</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not a film database of Tamrix Comm: %2.
It was not opened and has not been changed.</source>
        <translation>ファイル「%1」は Tamrix Comm の膜データベースではありません: %2。
開かず、変更もしていません。</translation>
    </message>
    <message>
        <source>The film database &quot;%1&quot; is in use by another program, which holds it locked. Close it there and open the file again.
It was not opened and has not been changed.</source>
        <translation>膜データベース「%1」は別のプログラムが使用中でロックされています。そちらで閉じてから、もう一度開いてください。
開かず、変更もしていません。</translation>
    </message>
    <message>
        <source>the file exists already</source>
        <translation>ファイルはすでに存在します</translation>
    </message>
</context>
<context>
    <name>FilmTransfer</name>
    <message>
        <source>No film was written to the instrument.</source>
        <translation>装置に書き込まれた膜はありません。</translation>
    </message>
    <message>
        <source>%1 %2 written to the instrument, %3 %4.</source>
        <translation>%1 %2 を装置に書き込みました (%3 %4)。</translation>
    </message>
    <message>
        <source>film was</source>
        <translation>件の膜</translation>
    </message>
    <message>
        <source>films were</source>
        <translation>件の膜</translation>
    </message>
    <message>
        <source>
Not written: %1 %2.</source>
        <translation>
書き込まれなかった%1: %2。</translation>
    </message>
    <message>
        <source>Get Film Error: </source>
        <translation>膜の取得エラー: </translation>
    </message>
    <message>
        <source>The upload could not start: the film database could not be copied to &quot;%1&quot;: %2.</source>
        <translation>アップロードを開始できません: 膜データベースを「%1」にコピーできませんでした: %2。</translation>
    </message>
    <message>
        <source>Reading Tamrix Films</source>
        <translation>Tamrix の膜を読み込み中</translation>
    </message>
    <message>
        <source>Error reading Film number %1</source>
        <translation>膜番号 %1 の読み込みエラー</translation>
    </message>
    <message>
        <source>Upload Error!</source>
        <translation>アップロードエラー!</translation>
    </message>
    <message>
        <source>Write 1 film to position 1 of the instrument, replacing the film there?</source>
        <translation>装置の位置 1 に膜を 1 件書き込み、そこにある膜を置き換えますか?</translation>
    </message>
    <message>
        <source>Write %1 films to positions 1–%1 of the instrument, replacing the films there?</source>
        <translation>装置の位置 1–%1 に膜を %1 件書き込み、そこにある膜を置き換えますか?</translation>
    </message>
    <message>
        <source>Please close shutter before downloading films.</source>
        <translation>膜をダウンロードする前にシャッターを閉じてください。</translation>
    </message>
    <message>
        <source>Shutter is opened!</source>
        <translation>シャッターが開いています!</translation>
    </message>
    <message>
        <source>Writing Tamrix Films</source>
        <translation>Tamrix に膜を書き込み中</translation>
    </message>
    <message>
        <source>Film Name for film #%1 = %2.
The Film Name is longer than %3 characters, so this film was not written.</source>
        <translation>膜 #%1 の膜名 = %2。
膜名が %3 文字を超えているため、この膜は書き込まれませんでした。</translation>
    </message>
    <message>
        <source>Film Name for film #%1 = %2.
The Film Name cannot contain %3, so this film was not written.</source>
        <translation>膜 #%1 の膜名 = %2。
膜名に %3 は使用できないため、この膜は書き込まれませんでした。</translation>
    </message>
    <message>
        <source>control characters</source>
        <translation>制御文字</translation>
    </message>
    <message>
        <source>its %1 &quot;%2&quot; is not a number</source>
        <translation>%1「%2」が数値ではありません</translation>
    </message>
    <message>
        <source>its %1 is not a number</source>
        <translation>%1 が数値ではありません</translation>
    </message>
    <message>
        <source>Film #%1 (%2) was not written: %3.</source>
        <translation>膜 #%1 (%2) は書き込まれませんでした: %3。</translation>
    </message>
    <message>
        <source>position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>positions</source>
        <translation>位置</translation>
    </message>
</context>
<context>
    <name>FilmVerify</name>
    <message>
        <source>Verifying Tamrix Films</source>
        <translation>Tamrix の膜を照合しています</translation>
    </message>
</context>
<context>
    <name>HelpBrowser</name>
    <message>
        <source>The help file &quot;%1&quot; cannot be found.</source>
        <translation>ヘルプファイル「%1」が見つかりません。</translation>
    </message>
</context>
<context>
    <name>LabArchive</name>
    <message>
        <source>lab database &quot;%1&quot; at %2:%3</source>
        <translation>%2:%3 のラボデータベース「%1」</translation>
    </message>
    <message>
        <source>Qt&apos;s PostgreSQL driver (QPSQL) is not installed</source>
        <translation>Qt の PostgreSQL ドライバー (QPSQL) がインストールされていません</translation>
    </message>
    <message>
        <source>The %1 refused the login of &quot;%2&quot;: %3. The runs wait in the run archive and are sent once it can be used; it is tried again meanwhile.</source>
        <translation>%1 が「%2」のログインを拒否しました: %3。成膜記録は成膜アーカイブで待機し、データベースが使えるようになった時点で送信されます。それまでの間も再試行します。</translation>
    </message>
    <message>
        <source>The %1 could not be reached over TLS, as its certificate did not pass the check against the system&apos;s certificate authorities: %2. The runs wait in the run archive and are sent once it can be used; it is tried again meanwhile.</source>
        <translation>%1 に TLS で接続できませんでした。証明書がシステムの認証局による検証に合格しませんでした: %2。成膜記録は成膜アーカイブで待機し、データベースが使えるようになった時点で送信されます。それまでの間も再試行します。</translation>
    </message>
    <message>
        <source>The runs could not be sent to the %1: %2. The runs wait in the run archive and are sent once it can be used; it is tried again meanwhile.</source>
        <translation>成膜記録を %1 に送信できませんでした: %2。成膜記録は成膜アーカイブで待機し、データベースが使えるようになった時点で送信されます。それまでの間も再試行します。</translation>
    </message>
    <message>
        <source>The %1 cannot be read: %2.</source>
        <translation>%1 を読み込めません: %2。</translation>
    </message>
</context>
<context>
    <name>Link</name>
    <message>
        <source>Instrument not found.</source>
        <translation>装置が見つかりません。</translation>
    </message>
    <message>
        <source>Comm Port %1 not available.</source>
        <translation>通信ポート %1 は使用できません。</translation>
    </message>
</context>
<context>
    <name>LinkReason</name>
    <message>
        <source>connection refused by %1</source>
        <translation>%1 に接続を拒否されました</translation>
    </message>
    <message>
        <source>no host called %1</source>
        <translation>%1 という名前のホストはありません</translation>
    </message>
    <message>
        <source>cannot connect to %1: %2</source>
        <translation>%1 に接続できません: %2</translation>
    </message>
    <message>
        <source>no answer from %1 within a second</source>
        <translation>%1 から 1 秒以内に応答がありません</translation>
    </message>
    <message>
        <source>cannot open %1: permission denied — is the user in the dialout group?</source>
        <translation>%1 を開けません: アクセスが拒否されました — ユーザーは dialout グループに入っていますか?</translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation>%1 を開けません: %2</translation>
    </message>
    <message>
        <source>there is no serial port %1</source>
        <translation>シリアルポート %1 はありません</translation>
    </message>
    <message>
        <source>no instrument found on USB</source>
        <translation>USB に装置が見つかりません</translation>
    </message>
    <message>
        <source>no instrument %1 on USB (found: %2)</source>
        <translation>USB に装置 %1 はありません (見つかったもの: %2)</translation>
    </message>
    <message>
        <source>cannot open the USB instrument %1</source>
        <translation>USB 装置 %1 を開けません</translation>
    </message>
    <message>
        <source>no reply from %1</source>
        <translation>%1 から応答がありません</translation>
    </message>
    <message>
        <source>no usable reply from %1 (%2)</source>
        <translation>%1 から使える応答がありません (%2)</translation>
    </message>
    <message>
        <source>cannot reach %1</source>
        <translation>%1 に届きません</translation>
    </message>
    <message>
        <source>Reply Of Another Command</source>
        <translation>別のコマンドへの応答</translation>
    </message>
</context>
<context>
    <name>LinkStateText</name>
    <message>
        <source>RS-232 %1, %2 baud</source>
        <translation>RS-232 %1、%2 ボー</translation>
    </message>
    <message>
        <source>Connected: </source>
        <translation>接続中: </translation>
    </message>
    <message>
        <source>, Ver. </source>
        <translation>、Ver. </translation>
    </message>
    <message>
        <source>last error: </source>
        <translation>最後のエラー: </translation>
    </message>
    <message>
        <source> at </source>
        <translation> 時刻 </translation>
    </message>
    <message>
        <source>Off line</source>
        <translation>オフライン</translation>
    </message>
    <message>
        <source>connecting again…</source>
        <translation>再接続中…</translation>
    </message>
    <message>
        <source>reconnecting in %1 s</source>
        <translation>%1 秒後に再接続</translation>
    </message>
</context>
<context>
    <name>LinkStatus</name>
    <message>
        <source>Timeout</source>
        <translation>タイムアウト</translation>
    </message>
    <message>
        <source>No Data</source>
        <translation>データなし</translation>
    </message>
    <message>
        <source>Not Ready</source>
        <translation>準備未完了</translation>
    </message>
    <message>
        <source>Bad Command</source>
        <translation>不正なコマンド</translation>
    </message>
    <message>
        <source>Bad Data</source>
        <translation>不正なデータ</translation>
    </message>
    <message>
        <source>Bad Mode</source>
        <translation>不正なモード</translation>
    </message>
    <message>
        <source>Checksum Error</source>
        <translation>チェックサムエラー</translation>
    </message>
    <message>
        <source>Port Not Ready</source>
        <translation>ポート準備未完了</translation>
    </message>
    <message>
        <source>Instrument Busy</source>
        <translation>装置ビジー</translation>
    </message>
    <message>
        <source>Lost Communications</source>
        <translation>通信断</translation>
    </message>
    <message>
        <source>Unknown Error</source>
        <translation>不明なエラー</translation>
    </message>
</context>
<context>
    <name>LogImport</name>
    <message>
        <source>Import Data Log</source>
        <translation>データログのインポート</translation>
    </message>
    <message>
        <source>Data logs (*.txt *.log);;All files (*)</source>
        <translation>データログ (*.txt *.log);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Importing data logs into the run archive</source>
        <translation>データログを成膜アーカイブにインポート中</translation>
    </message>
    <message>
        <source>Runs imported: %1 (%2 readings); already in the archive: %3.</source>
        <translation>インポートした成膜: %1 (測定値 %2 件)。アーカイブに既存: %3。</translation>
    </message>
    <message>
        <source>
The import was cancelled; the runs imported before stay.</source>
        <translation>
インポートは取り消されました。それまでにインポートした成膜は残ります。</translation>
    </message>
    <message>
        <source>

Lines that could not be read (%1):</source>
        <translation>

読み込めなかった行 (%1):</translation>
    </message>
    <message>
        <source>
… and %1 more.</source>
        <translation>
… ほか %1 件。</translation>
    </message>
</context>
<context>
    <name>MonitorController</name>
    <message>
        <source>Tamrix Comm - [Ver. </source>
        <translation>Tamrix Comm - [Ver. </translation>
    </message>
    <message>
        <source>Tamrix Comm - [Off Line]</source>
        <translation>Tamrix Comm - [オフライン]</translation>
    </message>
    <message>
        <source>Close Shutter</source>
        <translation>シャッターを閉じる</translation>
    </message>
    <message>
        <source>Open Shutter</source>
        <translation>シャッターを開く</translation>
    </message>
    <message>
        <source>Film %1 could not be read completely: a value in the instrument&apos;s reply is not a number.</source>
        <translation>膜 %1 を完全には読み込めませんでした: 装置の応答に数値でない値があります。</translation>
    </message>
    <message>
        <source>START</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>停止</translation>
    </message>
</context>
<context>
    <name>MonitorStartupReads</name>
    <message>
        <source>(not read)</source>
        <translation>(未読込)</translation>
    </message>
    <message>
        <source>a value in the instrument&apos;s reply is not a number (%1)</source>
        <translation>装置の応答に数値でない値があります (%1)</translation>
    </message>
    <message>
        <source>no reply</source>
        <translation>応答なし</translation>
    </message>
    <message>
        <source>Reading Tamrix Films</source>
        <translation>Tamrix の膜を読み込み中</translation>
    </message>
    <message>
        <source>film %1: %2</source>
        <translation>膜 %1: %2</translation>
    </message>
    <message>
        <source>%1 of the instrument&apos;s %2 films could not be read:
%3</source>
        <translation>装置の %2 件の膜のうち %1 件を読み込めませんでした:
%3</translation>
    </message>
    <message>
        <source>
The instrument stopped answering; the film list ends before that film.</source>
        <translation>
装置が応答しなくなったため、膜一覧はその膜の手前で終わります。</translation>
    </message>
    <message>
        <source>
The film list shows them as %1.</source>
        <translation>
膜一覧ではそれらを %1 と表示します。</translation>
    </message>
    <message>
        <source>The system parameters could not be read: %1.</source>
        <translation>システムパラメーターを読み込めませんでした: %1。</translation>
    </message>
    <message>
        <source>The system parameters could not all be read: a value in the instrument&apos;s reply is not a number.</source>
        <translation>システムパラメーターの一部を読み込めませんでした: 装置の応答に数値でない値があります。</translation>
    </message>
</context>
<context>
    <name>OverlayView</name>
    <message>
        <source>C&amp;lear Overlay</source>
        <translation>重ね合わせをクリア(&amp;L)</translation>
    </message>
    <message>
        <source>Runs laid over each other</source>
        <translation>重ね合わせた成膜</translation>
    </message>
    <message>
        <source>Difference to the reference</source>
        <translation>基準との差</translation>
    </message>
    <message>
        <source>At run start</source>
        <translation>成膜開始時</translation>
    </message>
    <message>
        <source>At first shutter opening</source>
        <translation>最初のシャッター開放時</translation>
    </message>
    <message>
        <source>&amp;Show:</source>
        <translation>表示(&amp;S):</translation>
    </message>
    <message>
        <source>&amp;Line up:</source>
        <translation>揃え方(&amp;L):</translation>
    </message>
    <message>
        <source>&amp;Reference:</source>
        <translation>基準(&amp;R):</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source> (never opened)</source>
        <translation> (未開放)</translation>
    </message>
</context>
<context>
    <name>PortDevices</name>
    <message>
        <source>present</source>
        <translation>あり</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>no port found</source>
        <translation>ポートが見つかりません</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>Copyright © the Tamrix Comm developers. Tamrix Comm is free software: you may redistribute and change it under the terms of the GNU General Public License, version 3 or any later version. It comes with ABSOLUTELY NO WARRANTY.</source>
        <translation>Copyright © Tamrix Comm 開発者。Tamrix Comm はフリーソフトウェアです。GNU 一般公衆利用許諾書バージョン 3 またはそれ以降のバージョンの条件の下で再配布および改変できます。本ソフトウェアは完全に無保証です。</translation>
    </message>
    <message>
        <source>Tamrix Comm has no settings yet, and the instrument was not found where the defaults look for it. Choose how it is connected (the port, the USB instrument or the Ethernet address) and press Find. The ports marked missing are not on this computer. The settings are kept when the program closes.</source>
        <translation>Tamrix Comm にはまだ設定がなく、初期設定の場所に装置が見つかりませんでした。接続方法 (ポート、USB 装置、イーサネットアドレス) を選び、「検索」を押してください。「なし」と表示されたポートはこのコンピューターにありません。設定はプログラムの終了時に保存されます。</translation>
    </message>
    <message>
        <source>Run Notes</source>
        <translation>成膜メモ</translation>
    </message>
    <message>
        <source>Operator:</source>
        <translation>作業者:</translation>
    </message>
    <message>
        <source>Notes on this run:</source>
        <translation>この成膜のメモ:</translation>
    </message>
</context>
<context>
    <name>PublishText</name>
    <message>
        <source>it does not speak MQTT 3.1.1</source>
        <translation>MQTT 3.1.1 に対応していません</translation>
    </message>
    <message>
        <source>it rejected the client id</source>
        <translation>クライアント ID が拒否されました</translation>
    </message>
    <message>
        <source>it is unavailable</source>
        <translation>利用できません</translation>
    </message>
    <message>
        <source>bad user name or password</source>
        <translation>ユーザー名またはパスワードが正しくありません</translation>
    </message>
    <message>
        <source>not authorised</source>
        <translation>権限がありません</translation>
    </message>
    <message>
        <source>code %1</source>
        <translation>コード %1</translation>
    </message>
    <message>
        <source>the broker&apos;s answer to the connection is not a valid CONNACK</source>
        <translation>接続に対するブローカーの応答が正しい CONNACK ではありません</translation>
    </message>
    <message>
        <source>the host name &quot;%1&quot; was not found (%2)</source>
        <translation>ホスト名「%1」が見つかりません (%2)</translation>
    </message>
    <message>
        <source>the host name &quot;%1&quot; was not found</source>
        <translation>ホスト名「%1」が見つかりません</translation>
    </message>
    <message>
        <source>the MQTT library could not be loaded: %1</source>
        <translation>MQTT ライブラリを読み込めません: %1</translation>
    </message>
    <message>
        <source>the MQTT library could not start a client: %1</source>
        <translation>MQTT ライブラリがクライアントを開始できません: %1</translation>
    </message>
    <message>
        <source>the broker refused the connection: %1</source>
        <translation>ブローカーが接続を拒否しました: %1</translation>
    </message>
    <message>
        <source>disconnected</source>
        <translation>切断されました</translation>
    </message>
    <message>
        <source>the connection failed</source>
        <translation>接続に失敗しました</translation>
    </message>
    <message>
        <source>the connection was lost</source>
        <translation>接続が切れました</translation>
    </message>
    <message>
        <source>the broker stopped answering</source>
        <translation>ブローカーが応答しなくなりました</translation>
    </message>
    <message>
        <source>the TLS handshake failed (%1)</source>
        <translation>TLS ハンドシェイクに失敗しました (%1)</translation>
    </message>
    <message>
        <source>the TLS handshake failed</source>
        <translation>TLS ハンドシェイクに失敗しました</translation>
    </message>
    <message>
        <source>no answer within %1 s</source>
        <translation>%1 秒以内に応答がありません</translation>
    </message>
    <message>
        <source>Nothing is published to the MQTT broker: %1.</source>
        <translation>MQTT ブローカーへは何も配信しません: %1。</translation>
    </message>
    <message>
        <source>the password file &quot;%1&quot; is no file</source>
        <translation>パスワードファイル「%1」はファイルではありません</translation>
    </message>
    <message>
        <source>the password file &quot;%1&quot; cannot be read: %2</source>
        <translation>パスワードファイル「%1」を読めません: %2</translation>
    </message>
    <message>
        <source>the password file &quot;%1&quot; can be read by others than its owner (mode %2), so it is not used; make it the owner&apos;s alone (chmod 600 &quot;%1&quot;)</source>
        <translation>パスワードファイル「%1」は所有者以外も読めるため (モード %2) 使いません。所有者だけが読めるようにしてください (chmod 600 &quot;%1&quot;)</translation>
    </message>
    <message>
        <source>the password file &quot;%1&quot; is larger than %2 bytes: it holds no password</source>
        <translation>パスワードファイル「%1」は %2 バイトを超えています: パスワードではありません</translation>
    </message>
    <message>
        <source>the password file &quot;%1&quot; holds no password</source>
        <translation>パスワードファイル「%1」にパスワードがありません</translation>
    </message>
    <message>
        <source>[MQTT] Host is empty; it must name the broker</source>
        <translation>[MQTT] Host が空です。ブローカーを指定してください</translation>
    </message>
    <message>
        <source>[MQTT] Host &quot;%1&quot; is no host name or address</source>
        <translation>[MQTT] Host「%1」はホスト名でもアドレスでもありません</translation>
    </message>
    <message>
        <source>[MQTT] Port &quot;%1&quot; is no number</source>
        <translation>[MQTT] Port「%1」は数値ではありません</translation>
    </message>
    <message>
        <source>[MQTT] Port is %1; it must be a port number from 1 to 65535</source>
        <translation>[MQTT] Port が %1 です。1 から 65535 のポート番号にしてください</translation>
    </message>
    <message>
        <source>[MQTT] TLS is %1; it must be 0 or 1</source>
        <translation>[MQTT] TLS が %1 です。0 か 1 にしてください</translation>
    </message>
    <message>
        <source>[MQTT] TopicPrefix &quot;%1&quot; cannot begin a topic: it must not be empty or hold + or #</source>
        <translation>[MQTT] TopicPrefix「%1」はトピックの先頭になれません。空にせず、+ や # を含めないでください</translation>
    </message>
    <message>
        <source>[MQTT] InstrumentId &quot;%1&quot; cannot be a topic level: it must not be empty or hold /, + or #</source>
        <translation>[MQTT] InstrumentId「%1」はトピックの階層になれません。空にせず、/、+、# を含めないでください</translation>
    </message>
    <message>
        <source>[MQTT] ReadingsHz is %1; it must be 0 (every reading) or more</source>
        <translation>[MQTT] ReadingsHz が %1 です。0 (すべての測定値) 以上にしてください</translation>
    </message>
    <message>
        <source>[MQTT] PasswordFile is set but Username is empty; a broker takes a password only with a user name</source>
        <translation>[MQTT] PasswordFile が設定されていますが Username が空です。ブローカーはユーザー名なしのパスワードを受け付けません</translation>
    </message>
</context>
<context>
    <name>ReadoutDisplay</name>
    <message>
        <source>Rate %1 (A/s)</source>
        <translation>レート %1 (Å/s)</translation>
    </message>
    <message>
        <source>Thick %1 (kA)</source>
        <translation>膜厚 %1 (kÅ)</translation>
    </message>
    <message>
        <source>Freq %1 (Hz)</source>
        <translation>周波数 %1 (Hz)</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>オフ</translation>
    </message>
</context>
<context>
    <name>ReadoutNames</name>
    <message>
        <source>Average rate, ångströms per second</source>
        <translation>平均レート、オングストローム毎秒</translation>
    </message>
    <message>
        <source>Average thickness, kiloångströms</source>
        <translation>平均膜厚、キロオングストローム</translation>
    </message>
    <message>
        <source>Final thickness, kiloångströms</source>
        <translation>最終膜厚、キロオングストローム</translation>
    </message>
    <message>
        <source>Elapsed time, hours, minutes and seconds</source>
        <translation>経過時間、時・分・秒</translation>
    </message>
    <message>
        <source>Time remaining, hours, minutes and seconds</source>
        <translation>残り時間、時・分・秒</translation>
    </message>
    <message>
        <source>Thickness of sensor %1, kiloångströms</source>
        <translation>センサー %1 の膜厚、キロオングストローム</translation>
    </message>
    <message>
        <source>Frequency of sensor %1, hertz</source>
        <translation>センサー %1 の周波数、ヘルツ</translation>
    </message>
    <message>
        <source>Rate of sensor %1, ångströms per second</source>
        <translation>センサー %1 のレート、オングストローム毎秒</translation>
    </message>
</context>
<context>
    <name>ReportMaker</name>
    <message>
        <source>%1 could not be started (%2)</source>
        <translation>%1 を起動できませんでした (%2)</translation>
    </message>
    <message>
        <source>it took longer than %1 s</source>
        <translation>%1 秒を超えました</translation>
    </message>
    <message>
        <source>the console ended with status %1</source>
        <translation>コンソールが状態 %1 で終了しました</translation>
    </message>
    <message>
        <source>the console crashed</source>
        <translation>コンソールがクラッシュしました</translation>
    </message>
    <message>
        <source>The report of run %1 could not be made: %2</source>
        <translation>成膜 %1 のレポートを作成できませんでした: %2</translation>
    </message>
</context>
<context>
    <name>ReportPlots</name>
    <message>
        <source>Time (min)</source>
        <translation>時間 (分)</translation>
    </message>
    <message>
        <source>Run %1 (reference)</source>
        <translation>成膜 %1 (基準)</translation>
    </message>
    <message>
        <source>Average rate (Å/s)</source>
        <translation>平均レート (Å/s)</translation>
    </message>
    <message>
        <source>Average rate</source>
        <translation>平均レート</translation>
    </message>
    <message>
        <source>Mean ± s.d. while the shutter was open</source>
        <translation>シャッター開放中の平均 ± 標準偏差</translation>
    </message>
    <message>
        <source>Average thickness (kÅ)</source>
        <translation>平均膜厚 (kÅ)</translation>
    </message>
    <message>
        <source>Average thickness</source>
        <translation>平均膜厚</translation>
    </message>
    <message>
        <source>Final thickness of the film</source>
        <translation>膜の最終膜厚</translation>
    </message>
    <message>
        <source>Sensor rate (Å/s)</source>
        <translation>センサーレート (Å/s)</translation>
    </message>
    <message>
        <source>Sensor %1</source>
        <translation>センサー %1</translation>
    </message>
</context>
<context>
    <name>ReportText</name>
    <message>
        <source>none</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>open: still being recorded</source>
        <translation>未終了: 記録中</translation>
    </message>
    <message>
        <source>the program was closed</source>
        <translation>プログラムが閉じられました</translation>
    </message>
    <message>
        <source>the program was ended by a signal</source>
        <translation>プログラムがシグナルで終了しました</translation>
    </message>
    <message>
        <source>interrupted: the program died during the run</source>
        <translation>中断: 成膜中にプログラムが異常終了しました</translation>
    </message>
    <message>
        <source>imported from the data log %1</source>
        <translation>データログ %1 からインポート</translation>
    </message>
    <message>
        <source>Run %1: %2</source>
        <translation>成膜 %1: %2</translation>
    </message>
    <message>
        <source>Identity</source>
        <translation>識別情報</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>成膜</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Ended</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>End</source>
        <translation>終了の理由</translation>
    </message>
    <message>
        <source>Instrument</source>
        <translation>装置</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>接続</translation>
    </message>
    <message>
        <source>Sensors reported</source>
        <translation>センサー数</translation>
    </message>
    <message>
        <source>Program version</source>
        <translation>バージョン</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>ホスト</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>作業者</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>メモ</translation>
    </message>
    <message>
        <source>Reference run</source>
        <translation>基準の成膜</translation>
    </message>
    <message>
        <source>%1: %2, %3</source>
        <translation>%1: %2、%3</translation>
    </message>
    <message>
        <source>Recipe</source>
        <translation>レシピ</translation>
    </message>
    <message>
        <source>Film</source>
        <translation>膜</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>材料</translation>
    </message>
    <message>
        <source>Density</source>
        <translation>密度</translation>
    </message>
    <message>
        <source>Tooling</source>
        <translation>ツーリング</translation>
    </message>
    <message>
        <source>Z-factor</source>
        <translation>Z 比</translation>
    </message>
    <message>
        <source>Final thickness</source>
        <translation>最終膜厚</translation>
    </message>
    <message>
        <source>Thickness setpoint</source>
        <translation>膜厚の設定値</translation>
    </message>
    <message>
        <source>Time setpoint</source>
        <translation>時間の設定値</translation>
    </message>
    <message>
        <source>Sensors averaged</source>
        <translation>平均するセンサー</translation>
    </message>
    <message>
        <source>Timebase</source>
        <translation>タイムベース</translation>
    </message>
    <message>
        <source>Simulate</source>
        <translation>シミュレーション</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>Frequency limits</source>
        <translation>周波数の範囲</translation>
    </message>
    <message>
        <source>%1 to %2 MHz</source>
        <translation>%1～%2 MHz</translation>
    </message>
    <message>
        <source>Rate filter</source>
        <translation>レートフィルター</translation>
    </message>
    <message>
        <source>System parameters</source>
        <translation>システムパラメーター</translation>
    </message>
    <message>
        <source>not recorded (imported run)</source>
        <translation>記録なし (インポートした成膜)</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>結果</translation>
    </message>
    <message>
        <source> of </source>
        <translation> / </translation>
    </message>
    <message>
        <source> (%1%2 %)</source>
        <translation> (%1%2 %)</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>所要時間</translation>
    </message>
    <message>
        <source>Shutter open</source>
        <translation>シャッター開放</translation>
    </message>
    <message>
        <source>Rate mean</source>
        <translation>レートの平均</translation>
    </message>
    <message>
        <source>Rate std. deviation</source>
        <translation>レートの標準偏差</translation>
    </message>
    <message>
        <source>Rate minimum</source>
        <translation>レートの最小値</translation>
    </message>
    <message>
        <source>Rate maximum</source>
        <translation>レートの最大値</translation>
    </message>
    <message>
        <source>Readings</source>
        <translation>測定値</translation>
    </message>
    <message>
        <source>%1 with the shutter open</source>
        <translation>シャッター開放中 %1 件</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>センサー</translation>
    </message>
    <message>
        <source>Start Hz</source>
        <translation>開始 Hz</translation>
    </message>
    <message>
        <source>End Hz</source>
        <translation>終了 Hz</translation>
    </message>
    <message>
        <source>Used Hz</source>
        <translation>使用 Hz</translation>
    </message>
    <message>
        <source>Life at start</source>
        <translation>開始時の寿命</translation>
    </message>
    <message>
        <source>Life at end</source>
        <translation>終了時の寿命</translation>
    </message>
    <message>
        <source>Used of range</source>
        <translation>範囲の使用率</translation>
    </message>
    <message>
        <source>Report made %1 by Tamrix Comm %2</source>
        <translation>%1 に Tamrix Comm %2 で作成したレポート</translation>
    </message>
</context>
<context>
    <name>RunEvent</name>
    <message>
        <source>Shutter opened</source>
        <translation>シャッター開</translation>
    </message>
    <message>
        <source>Shutter closed</source>
        <translation>シャッター閉</translation>
    </message>
    <message>
        <source>Zeroed</source>
        <translation>ゼロ設定</translation>
    </message>
    <message>
        <source>Film changed</source>
        <translation>膜を変更</translation>
    </message>
    <message>
        <source>Link lost</source>
        <translation>通信断</translation>
    </message>
    <message>
        <source>Link back</source>
        <translation>通信回復</translation>
    </message>
    <message>
        <source>Log error</source>
        <translation>ログのエラー</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>メモ</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>アラーム</translation>
    </message>
</context>
<context>
    <name>RunListModel</name>
    <message>
        <source>stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>close</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>signal</source>
        <translation>シグナル</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>中断</translation>
    </message>
    <message>
        <source>imported</source>
        <translation>インポート</translation>
    </message>
    <message>
        <source>open</source>
        <translation>未終了</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日時</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>所要時間</translation>
    </message>
    <message>
        <source>Film</source>
        <translation>膜</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>材料</translation>
    </message>
    <message>
        <source>Final kÅ</source>
        <translation>最終 kÅ</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>作業者</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>メモ</translation>
    </message>
    <message>
        <source>End</source>
        <translation>終了の理由</translation>
    </message>
</context>
<context>
    <name>RunReport</name>
    <message>
        <source>Page %1</source>
        <translation>%1 ページ</translation>
    </message>
    <message>
        <source>Run report · Tamrix Comm</source>
        <translation>成膜レポート · Tamrix Comm</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>イベント</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Events (continued)</source>
        <translation>イベント (続き)</translation>
    </message>
    <message>
        <source>… and %1 more events, in the run archive</source>
        <translation>… ほか %1 件のイベントは成膜アーカイブにあります</translation>
    </message>
    <message>
        <source>The report could not be written to &quot;%1&quot;: %2.</source>
        <translation>レポートを「%1」に書き込めませんでした: %2。</translation>
    </message>
</context>
<context>
    <name>RunReports</name>
    <message>
        <source>The report of run %1 is in %2</source>
        <translation>ラン %1 のレポートは %2 にあります</translation>
    </message>
    <message>
        <source>Making the report of run %1…</source>
        <translation>ラン %1 のレポートを作成中…</translation>
    </message>
    <message>
        <source>Report of Run %1</source>
        <translation>ラン %1 のレポート</translation>
    </message>
    <message>
        <source>PDF files (*.pdf);;All files (*)</source>
        <translation>PDF ファイル (*.pdf);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>The report of run %1 went to %2</source>
        <translation>ラン %1 のレポートを %2 に送りました</translation>
    </message>
</context>
<context>
    <name>RunSeries</name>
    <message>
        <source>Average rate</source>
        <translation>平均レート</translation>
    </message>
    <message>
        <source>Average thickness</source>
        <translation>平均膜厚</translation>
    </message>
    <message>
        <source>Rate %1</source>
        <translation>レート %1</translation>
    </message>
    <message>
        <source>Thickness %1</source>
        <translation>膜厚 %1</translation>
    </message>
</context>
<context>
    <name>RunStore</name>
    <message>
        <source>&quot;%1&quot; is not a run archive: it is no regular file.</source>
        <translation>「%1」は成膜アーカイブではありません: 通常のファイルではありません。</translation>
    </message>
    <message>
        <source>There is no run archive &quot;%1&quot;.</source>
        <translation>成膜アーカイブ「%1」はありません。</translation>
    </message>
    <message>
        <source>The run archive &quot;%1&quot; cannot be read: %2.</source>
        <translation>成膜アーカイブ「%1」を読み込めません: %2。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a run archive.</source>
        <translation>「%1」は成膜アーカイブではありません。</translation>
    </message>
    <message>
        <source>The run archive &quot;%1&quot; is being recorded by another program (process %2 on %3).</source>
        <translation>成膜アーカイブ「%1」には別のプログラムが記録中です (%3 のプロセス %2)。</translation>
    </message>
    <message>
        <source>The run archive &quot;%1&quot; cannot be opened: %2.</source>
        <translation>成膜アーカイブ「%1」を開けません: %2。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a run archive: %2.</source>
        <translation>「%1」は成膜アーカイブではありません: %2。</translation>
    </message>
    <message>
        <source>The run archive &quot;%1&quot; was made by a newer program (schema %2; this one reads up to %3).</source>
        <translation>成膜アーカイブ「%1」は新しいプログラムで作成されています (スキーマ %2。このプログラムは %3 まで読めます)。</translation>
    </message>
    <message>
        <source>The run archive &quot;%1&quot; has the old schema %2; open it once in Tamrix Comm to bring it up to date.</source>
        <translation>成膜アーカイブ「%1」は古いスキーマ %2 です。Tamrix Comm で一度開いて更新してください。</translation>
    </message>
    <message>
        <source>set up</source>
        <translation>準備</translation>
    </message>
    <message>
        <source>The run archive &quot;%1&quot; could not %2: %3.</source>
        <translation>成膜アーカイブ「%1」で%2ができませんでした: %3。</translation>
    </message>
    <message>
        <source>record the run</source>
        <translation>成膜の記録</translation>
    </message>
    <message>
        <source>it is not open for writing</source>
        <translation>書き込み用に開かれていません</translation>
    </message>
    <message>
        <source>keep the run&apos;s readings</source>
        <translation>成膜の測定値の保存</translation>
    </message>
    <message>
        <source>close the run</source>
        <translation>成膜の終了処理</translation>
    </message>
    <message>
        <source>keep what was sent</source>
        <translation>送信済みの記録</translation>
    </message>
    <message>
        <source>keep the notes</source>
        <translation>メモの保存</translation>
    </message>
    <message>
        <source>there is no run %1</source>
        <translation>成膜 %1 はありません</translation>
    </message>
    <message>
        <source>delete runs</source>
        <translation>成膜の削除</translation>
    </message>
    <message>
        <source>import the run</source>
        <translation>成膜のインポート</translation>
    </message>
</context>
<context>
    <name>RunView</name>
    <message>
        <source>Statistics (Shift+drag on a chart chooses the time range)</source>
        <translation>統計 (グラフ上で Shift+ドラッグすると時間範囲を選択)</translation>
    </message>
    <message>
        <source>No readings in the range.</source>
        <translation>範囲内に測定値がありません。</translation>
    </message>
    <message>
        <source>%1 s to %2 s, %3 readings</source>
        <translation>%1 秒～%2 秒、測定値 %3 件</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>平均</translation>
    </message>
    <message>
        <source>Sensor %1</source>
        <translation>センサー %1</translation>
    </message>
    <message>
        <source>Average rate</source>
        <translation>平均レート</translation>
    </message>
    <message>
        <source>Sensor rates</source>
        <translation>センサーレート</translation>
    </message>
    <message>
        <source>Average thickness</source>
        <translation>平均膜厚</translation>
    </message>
    <message>
        <source>Sensor thickness</source>
        <translation>センサー膜厚</translation>
    </message>
    <message>
        <source>Mean Å/s</source>
        <translation>平均 Å/s</translation>
    </message>
    <message>
        <source>Std dev</source>
        <translation>標準偏差</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>最小</translation>
    </message>
    <message>
        <source>at s</source>
        <translation>時刻 s</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大</translation>
    </message>
    <message>
        <source>Gained kÅ</source>
        <translation>増加 kÅ</translation>
    </message>
</context>
<context>
    <name>SystemEditor</name>
    <message>
        <source>Min. Freq too close to Max Freq.</source>
        <translation>最小周波数が最大周波数に近すぎます。</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>&amp;OK</source>
        <translation>OK(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>システム情報(&amp;S)...</translation>
    </message>
</context>
<context>
    <name>frmAlarms</name>
    <message>
        <source>Alarms</source>
        <translation>アラーム</translation>
    </message>
    <message>
        <source>Raise an alarm when</source>
        <translation>次の場合にアラームを出す</translation>
    </message>
    <message>
        <source>Crystal &amp;low at:</source>
        <translation>水晶残量低下(&amp;L):</translation>
    </message>
    <message>
        <source>Raised when a crystal of the film&apos;s sensors has this much of its life (Min to Max Frequency) left, or less.</source>
        <translation>膜のセンサーの水晶の残り寿命 (最小～最大周波数) がこの値以下になると出ます。</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>Crystal &amp;failed</source>
        <translation>水晶不良(&amp;F)</translation>
    </message>
    <message>
        <source>Raised when a crystal of the film&apos;s sensors reads outside Min to Max Frequency, or gives no frequency while the others do.</source>
        <translation>膜のセンサーの水晶が最小～最大周波数の範囲外を示すか、他の水晶が周波数を示すのに周波数を示さないと出ます。</translation>
    </message>
    <message>
        <source>Rate lo&amp;w below:</source>
        <translation>レート低下(&amp;W):</translation>
    </message>
    <message>
        <source>Raised when the average rate stays below this for the seconds below while the shutter is open.</source>
        <translation>シャッターが開いている間、平均レートが下記の秒数だけこの値を下回ると出ます。</translation>
    </message>
    <message>
        <source> A/s</source>
        <translation> Å/s</translation>
    </message>
    <message>
        <source>Rate &amp;high above:</source>
        <translation>レート上昇(&amp;H):</translation>
    </message>
    <message>
        <source>Raised when the average rate stays above this for the seconds below while the shutter is open.</source>
        <translation>シャッターが開いている間、平均レートが下記の秒数だけこの値を上回ると出ます。</translation>
    </message>
    <message>
        <source>Rate out of its window &amp;for:</source>
        <translation>レート範囲外の継続時間(&amp;F):</translation>
    </message>
    <message>
        <source>How long the rate must stay out before it is an alarm.</source>
        <translation>アラームになるまでレートが範囲外にとどまる時間です。</translation>
    </message>
    <message>
        <source> s</source>
        <translation> 秒</translation>
    </message>
    <message>
        <source>Final &amp;thickness reached</source>
        <translation>最終膜厚に到達(&amp;T)</translation>
    </message>
    <message>
        <source>Raised when the average thickness reaches the film&apos;s final thickness during a run.</source>
        <translation>成膜中に平均膜厚が膜の最終膜厚に達すると出ます。</translation>
    </message>
    <message>
        <source>Link lost &amp;during a run</source>
        <translation>成膜中の通信断(&amp;D)</translation>
    </message>
    <message>
        <source>Raised when the instrument goes off line while a run is in progress.</source>
        <translation>成膜中に装置がオフラインになると出ます。</translation>
    </message>
    <message>
        <source>Data log or archive &amp;cannot be written</source>
        <translation>データログまたはアーカイブに書き込めない(&amp;C)</translation>
    </message>
    <message>
        <source>Raised when a write of the data log or the run archive fails.</source>
        <translation>データログまたは成膜アーカイブへの書き込みに失敗すると出ます。</translation>
    </message>
    <message>
        <source>Dis&amp;k low below:</source>
        <translation>ディスク残量低下(&amp;K):</translation>
    </message>
    <message>
        <source>Raised when less than this is free where the data log or the archive is kept.</source>
        <translation>データログまたはアーカイブの保存先の空き容量がこの値を下回ると出ます。</translation>
    </message>
    <message>
        <source> MB</source>
        <translation> MB</translation>
    </message>
    <message>
        <source>&amp;Escalate after:</source>
        <translation>エスカレーションまで(&amp;E):</translation>
    </message>
    <message>
        <source>An alarm left unacknowledged this long is published again, escalated.</source>
        <translation>この時間確認されないアラームは、エスカレーションして再送信されます。</translation>
    </message>
    <message>
        <source> min</source>
        <translation> 分</translation>
    </message>
    <message>
        <source>&amp;Sound with each alarm</source>
        <translation>アラームごとに音を鳴らす(&amp;S)</translation>
    </message>
    <message>
        <source>A sound as well as the banner and the notification.</source>
        <translation>バナーと通知に加えて音を鳴らします。</translation>
    </message>
    <message>
        <source>Rate high must be above rate low, or one of them Off.</source>
        <translation>レート上昇はレート低下より大きくするか、どちらかをオフにしてください。</translation>
    </message>
</context>
<context>
    <name>frmComm</name>
    <message>
        <source>Tamrix Comm Setup</source>
        <translation>Tamrix Comm 設定</translation>
    </message>
    <message>
        <source>&amp;RS-232</source>
        <translation>&amp;RS-232</translation>
    </message>
    <message>
        <source>Select RS-242 communications.</source>
        <translation>RS-232 通信を選択します。</translation>
    </message>
    <message>
        <source>&amp;USB</source>
        <translation>&amp;USB</translation>
    </message>
    <message>
        <source>Select USB communications.</source>
        <translation>USB 通信を選択します。</translation>
    </message>
    <message>
        <source>&amp;Ethernet</source>
        <translation>イーサネット(&amp;E)</translation>
    </message>
    <message>
        <source>Select Ethernet communications.</source>
        <translation>イーサネット通信を選択します。</translation>
    </message>
    <message>
        <source>Comm Port</source>
        <translation>通信ポート</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>ポート</translation>
    </message>
    <message>
        <source>&amp;Device</source>
        <translation>デバイス(&amp;D)</translation>
    </message>
    <message>
        <source>Device of the selected comm port. Pick one the system lists, or type its path.</source>
        <translation>選択した通信ポートのデバイスです。システムの一覧から選ぶか、パスを入力してください。</translation>
    </message>
    <message>
        <source>Baud</source>
        <translation>ボーレート</translation>
    </message>
    <message>
        <source>USB Instrument</source>
        <translation>USB 装置</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>シリアル番号</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>ネットワーク</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>アドレス</translation>
    </message>
    <message>
        <source>Ludorex Ethernet port, typically 2101.</source>
        <translation>Ludorex イーサネットポート (通常 2101)。</translation>
    </message>
    <message>
        <source>Se&amp;tup</source>
        <translation>設定(&amp;T)</translation>
    </message>
    <message>
        <source>Run Ludorex Ethernet setup program.</source>
        <translation>Ludorex イーサネット設定プログラムを起動します。</translation>
    </message>
    <message>
        <source>Reconnect &amp;automatically while off line</source>
        <translation>オフライン時に自動で再接続(&amp;A)</translation>
    </message>
    <message>
        <source>While the instrument is off line, try to connect to it again by itself.</source>
        <translation>装置がオフラインの間、自動的に再接続を試みます。</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>検索(&amp;F)</translation>
    </message>
    <message>
        <source>Search for an instrument on the selected comm port.</source>
        <translation>選択した通信ポートで装置を検索します。</translation>
    </message>
    <message>
        <source>Command:</source>
        <translation>コマンド:</translation>
    </message>
    <message>
        <source>Enter a command to send.</source>
        <translation>送信するコマンドを入力します。</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>送信(&amp;S)</translation>
    </message>
    <message>
        <source>Send command to the instrument.</source>
        <translation>装置にコマンドを送信します。</translation>
    </message>
    <message>
        <source>Response:</source>
        <translation>応答:</translation>
    </message>
    <message>
        <source>Instrument response to the command.</source>
        <translation>コマンドに対する装置の応答です。</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>閉じる(&amp;C)</translation>
    </message>
    <message>
        <source>Close this form.</source>
        <translation>このウィンドウを閉じます。</translation>
    </message>
    <message>
        <source>Ludorex Ethernet address, typically </source>
        <translation>Ludorex イーサネットアドレス、通常は </translation>
    </message>
    <message>
        <source>No instrument on USB found so far: Find searches for them.</source>
        <translation>USB 装置はまだ見つかっていません。「検索」で探します。</translation>
    </message>
    <message>
        <source>%1 open: %2</source>
        <translation>%1 オープン: %2</translation>
    </message>
    <message>
        <source>Found Tamrix Ver. </source>
        <translation>Tamrix が見つかりました Ver. </translation>
    </message>
</context>
<context>
    <name>frmDataLog</name>
    <message>
        <source>Data Logging</source>
        <translation>データログ</translation>
    </message>
    <message>
        <source>Log File</source>
        <translation>ログファイル</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>新規(&amp;N)</translation>
    </message>
    <message>
        <source>Open a new log file.</source>
        <translation>新しいログファイルを開きます。</translation>
    </message>
    <message>
        <source>View</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>View the log file.</source>
        <translation>ログファイルを表示します。</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Do not log data.</source>
        <translation>データを記録しません。</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>上書き</translation>
    </message>
    <message>
        <source>Overwrite the log file at start of each run.</source>
        <translation>成膜の開始ごとにログファイルを上書きします。</translation>
    </message>
    <message>
        <source>Append</source>
        <translation>追記</translation>
    </message>
    <message>
        <source>Append each run to the log file.</source>
        <translation>成膜ごとにログファイルへ追記します。</translation>
    </message>
    <message>
        <source>Hr.</source>
        <translation>時</translation>
    </message>
    <message>
        <source>Min.</source>
        <translation>分</translation>
    </message>
    <message>
        <source>Sec.</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>開始時刻</translation>
    </message>
    <message>
        <source>:</source>
        <translation>:</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>終了時刻</translation>
    </message>
    <message>
        <source>Log Interval</source>
        <translation>記録間隔</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>OK(&amp;O)</translation>
    </message>
    <message>
        <source>Data Log - [ </source>
        <translation>データログ - [ </translation>
    </message>
    <message>
        <source>New Log File</source>
        <translation>新しいログファイル</translation>
    </message>
    <message>
        <source>Data Files (*.txt)|*.txt</source>
        <translation>データファイル (*.txt)|*.txt</translation>
    </message>
    <message>
        <source>Data Log - [</source>
        <translation>データログ - [</translation>
    </message>
</context>
<context>
    <name>frmFilm</name>
    <message>
        <source>Films</source>
        <translation>膜</translation>
    </message>
    <message>
        <source>Select a film to edit.</source>
        <translation>編集する膜を選択します。</translation>
    </message>
    <message>
        <source>FilmNum</source>
        <translation>膜番号</translation>
    </message>
    <message>
        <source>FilmName</source>
        <translation>膜名</translation>
    </message>
    <message>
        <source>Add &amp;Material</source>
        <translation>材料を追加(&amp;M)</translation>
    </message>
    <message>
        <source>Create a new material.</source>
        <translation>新しい材料を作成します。</translation>
    </message>
    <message>
        <source>&amp;Add Film</source>
        <translation>膜を追加(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Delete Film</source>
        <translation>膜を削除(&amp;D)</translation>
    </message>
    <message>
        <source>Film Name</source>
        <translation>膜名</translation>
    </message>
    <message>
        <source>Edit the name of database film selection.</source>
        <translation>データベースで選択した膜の名前を編集します。</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>材料</translation>
    </message>
    <message>
        <source>Select material for this film.</source>
        <translation>この膜の材料を選択します。</translation>
    </message>
    <message>
        <source>Density</source>
        <translation>密度</translation>
    </message>
    <message>
        <source>Set material density.</source>
        <translation>材料の密度を設定します。</translation>
    </message>
    <message>
        <source>Z Factor</source>
        <translation>Z 比</translation>
    </message>
    <message>
        <source>Set Material Z factor.</source>
        <translation>材料の Z 比を設定します。</translation>
    </message>
    <message>
        <source>Tooling</source>
        <translation>ツーリング</translation>
    </message>
    <message>
        <source>Set film tooling.</source>
        <translation>膜のツーリング係数を設定します。</translation>
    </message>
    <message>
        <source>Final Thickness</source>
        <translation>最終膜厚</translation>
    </message>
    <message>
        <source>Edit final thickness setpoint.</source>
        <translation>最終膜厚の設定値を編集します。</translation>
    </message>
    <message>
        <source>Thick SetPt</source>
        <translation>膜厚設定値</translation>
    </message>
    <message>
        <source>Edit thickness setpoint.</source>
        <translation>膜厚の設定値を編集します。</translation>
    </message>
    <message>
        <source>Time SetPt</source>
        <translation>時間設定値</translation>
    </message>
    <message>
        <source>:</source>
        <translation>:</translation>
    </message>
    <message>
        <source>Time setpoint, seconds.</source>
        <translation>時間の設定値 (秒)。</translation>
    </message>
    <message>
        <source>Sensors</source>
        <translation>センサー</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>Use/Ignore sensor for this film.</source>
        <translation>この膜でセンサーを使用/無視します。</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>6</source>
        <translation>6</translation>
    </message>
    <message>
        <source>&amp;Upload All&lt;-</source>
        <translation>すべてアップロード(&amp;U) &lt;-</translation>
    </message>
    <message>
        <source>Download -&gt;</source>
        <translation>ダウンロード -&gt;</translation>
    </message>
    <message>
        <source>D&amp;nload All -&gt;</source>
        <translation>すべてダウンロード(&amp;N) -&gt;</translation>
    </message>
    <message>
        <source>Defaul&amp;ts -&gt;</source>
        <translation>初期値(&amp;T) -&gt;</translation>
    </message>
    <message>
        <source>Reset Tamrix to default values.</source>
        <translation>Tamrix を初期値に戻します。</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>閉じる(&amp;C)</translation>
    </message>
    <message>
        <source>Close form.</source>
        <translation>ウィンドウを閉じます。</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Open Database</source>
        <translation>データベースを開く(&amp;O)</translation>
    </message>
    <message>
        <source>Save &amp;As Database</source>
        <translation>データベースに名前を付けて保存(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Export Films…</source>
        <translation>膜をエクスポート(&amp;E)…</translation>
    </message>
    <message>
        <source>&amp;Import Films…</source>
        <translation>膜をインポート(&amp;I)…</translation>
    </message>
</context>
<context>
    <name>frmGraphSet</name>
    <message>
        <source>Configure Graph</source>
        <translation>グラフの設定</translation>
    </message>
    <message>
        <source>Current Graph</source>
        <translation>現在のグラフ</translation>
    </message>
    <message>
        <source>Y Axis Min.</source>
        <translation>Y 軸最小</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Y Axis Max.</source>
        <translation>Y 軸最大</translation>
    </message>
    <message>
        <source>X Grid</source>
        <translation>X グリッド</translation>
    </message>
    <message>
        <source>Y Grid</source>
        <translation>Y グリッド</translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation>間隔</translation>
    </message>
    <message>
        <source>Show an axis tic at this X spacing.</source>
        <translation>この X 間隔で軸の目盛りを表示します。</translation>
    </message>
    <message>
        <source>Show an axis tic at this Y spacing.</source>
        <translation>この Y 間隔で軸の目盛りを表示します。</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Show X grid lines.</source>
        <translation>X グリッド線を表示します。</translation>
    </message>
    <message>
        <source>Show Y grid lines.</source>
        <translation>Y グリッド線を表示します。</translation>
    </message>
    <message>
        <source>All Graphs</source>
        <translation>すべてのグラフ</translation>
    </message>
    <message>
        <source>X Axis Width</source>
        <translation>X 軸の幅</translation>
    </message>
    <message>
        <source>min.</source>
        <translation>分</translation>
    </message>
    <message>
        <source>:</source>
        <translation>:</translation>
    </message>
    <message>
        <source>sec.</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>OK(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>キャンセル(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Advanced...</source>
        <translation>詳細(&amp;A)...</translation>
    </message>
</context>
<context>
    <name>frmHelp</name>
    <message>
        <source>Tamrix Comm Help</source>
        <translation>Tamrix Comm ヘルプ</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>目次(&amp;C)</translation>
    </message>
    <message>
        <source>Show the contents page.</source>
        <translation>目次ページを表示します。</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>戻る(&amp;B)</translation>
    </message>
    <message>
        <source>Show the page shown before.</source>
        <translation>前に表示したページを表示します。</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>進む(&amp;F)</translation>
    </message>
    <message>
        <source>Show the next page again.</source>
        <translation>次のページを再び表示します。</translation>
    </message>
    <message>
        <source>The web address &quot;%1&quot; could not be opened in the desktop&apos;s browser.</source>
        <translation>Web アドレス「%1」をデスクトップのブラウザーで開けませんでした。</translation>
    </message>
    <message>
        <source>The link &quot;%1&quot; is not followed: the help window opens only the manual&apos;s pages and web addresses.</source>
        <translation>リンク「%1」は開きません。ヘルプウィンドウはマニュアルのページと Web アドレスのみを開きます。</translation>
    </message>
    <message>
        <source> Help</source>
        <translation> ヘルプ</translation>
    </message>
    <message>
        <source> Help - </source>
        <translation> ヘルプ - </translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>Tamrix Comm</source>
        <translation>Tamrix Comm</translation>
    </message>
    <message>
        <source>Film</source>
        <translation>膜</translation>
    </message>
    <message>
        <source>(no film)</source>
        <translation>(膜なし)</translation>
    </message>
    <message>
        <source>Tamrix Off Line</source>
        <translation>Tamrix オフライン</translation>
    </message>
    <message>
        <source>Zero</source>
        <translation>ゼロ</translation>
    </message>
    <message>
        <source>Zero Tamrix thickness.</source>
        <translation>Tamrix の膜厚をゼロにします。</translation>
    </message>
    <message>
        <source>Open Shutter</source>
        <translation>シャッターを開く</translation>
    </message>
    <message>
        <source>START</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Avg. Rate (A/s)</source>
        <translation>平均レート (Å/s)</translation>
    </message>
    <message>
        <source>Average rate of active sensors.</source>
        <translation>有効なセンサーの平均レートです。</translation>
    </message>
    <message>
        <source>Avg. Thick (kA)</source>
        <translation>平均膜厚 (kÅ)</translation>
    </message>
    <message>
        <source>Average thickness of active sensors.</source>
        <translation>有効なセンサーの平均膜厚です。</translation>
    </message>
    <message>
        <source>Final Thick (kA)</source>
        <translation>最終膜厚 (kÅ)</translation>
    </message>
    <message>
        <source>Final thickness setpoint.</source>
        <translation>最終膜厚の設定値です。</translation>
    </message>
    <message>
        <source>Elapsed Time</source>
        <translation>経過時間</translation>
    </message>
    <message>
        <source>Time Remaining</source>
        <translation>残り時間</translation>
    </message>
    <message>
        <source>Estimtaed time to final thickness.</source>
        <translation>最終膜厚までの推定時間です。</translation>
    </message>
    <message>
        <source>Rate 1 (A/s)</source>
        <translation>レート 1 (Å/s)</translation>
    </message>
    <message>
        <source>Rate of this sensor.</source>
        <translation>このセンサーのレートです。</translation>
    </message>
    <message>
        <source>Rate 2 (A/s)</source>
        <translation>レート 2 (Å/s)</translation>
    </message>
    <message>
        <source>Rate 3 (A/s)</source>
        <translation>レート 3 (Å/s)</translation>
    </message>
    <message>
        <source>Rate 4 (A/s)</source>
        <translation>レート 4 (Å/s)</translation>
    </message>
    <message>
        <source>Rate 5 (A/s)</source>
        <translation>レート 5 (Å/s)</translation>
    </message>
    <message>
        <source>Rate 6 (A/s)</source>
        <translation>レート 6 (Å/s)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>Off line</source>
        <translation>オフライン</translation>
    </message>
    <message>
        <source>&amp;Data Log</source>
        <translation>データログ(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Runs…</source>
        <translation>成膜記録(&amp;R)…</translation>
    </message>
    <message>
        <source>&amp;Import Data Log…</source>
        <translation>データログをインポート(&amp;I)…</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Films</source>
        <translation>膜(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;System</source>
        <translation>システム(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Communcations</source>
        <translation>通信(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;MQTT…</source>
        <translation>&amp;MQTT…</translation>
    </message>
    <message>
        <source>&amp;Graph</source>
        <translation>グラフ(&amp;G)</translation>
    </message>
    <message>
        <source>&amp;Average Rate Graph</source>
        <translation>平均レートのグラフ(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Sensor Rates Graph</source>
        <translation>センサーレートのグラフ(&amp;S)</translation>
    </message>
    <message>
        <source>A&amp;verage Thickness Graph</source>
        <translation>平均膜厚のグラフ(&amp;V)</translation>
    </message>
    <message>
        <source>Se&amp;nsor Thickness Graph</source>
        <translation>センサー膜厚のグラフ(&amp;N)</translation>
    </message>
    <message>
        <source>Sensor &amp;Rates Display</source>
        <translation>センサーレート表示(&amp;R)</translation>
    </message>
    <message>
        <source>Sensor &amp;Thickness Display</source>
        <translation>センサー膜厚表示(&amp;T)</translation>
    </message>
    <message>
        <source>Sensor &amp;Frequency Display</source>
        <translation>センサー周波数表示(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>バージョン情報(&amp;A)</translation>
    </message>
    <message>
        <source>A run is in progress. Stop the run and exit?</source>
        <translation>成膜中です。成膜を停止して終了しますか?</translation>
    </message>
    <message>
        <source>Run &amp;Notes…</source>
        <translation>成膜メモ(&amp;N)…</translation>
    </message>
    <message>
        <source>&amp;Alarms…</source>
        <translation>アラーム(&amp;A)…</translation>
    </message>
</context>
<context>
    <name>frmMqtt</name>
    <message>
        <source>MQTT Publishing</source>
        <translation>MQTT 配信</translation>
    </message>
    <message>
        <source>&amp;Publish readings, runs and the link state to the broker</source>
        <translation>測定値、成膜記録、接続状態をブローカーに配信する(&amp;P)</translation>
    </message>
    <message>
        <source>Broker</source>
        <translation>ブローカー</translation>
    </message>
    <message>
        <source>&amp;Host:</source>
        <translation>ホスト(&amp;H):</translation>
    </message>
    <message>
        <source>Name or address of the MQTT broker.</source>
        <translation>MQTT ブローカーの名前またはアドレスです。</translation>
    </message>
    <message>
        <source>P&amp;ort:</source>
        <translation>ポート(&amp;O):</translation>
    </message>
    <message>
        <source>1883 for plain TCP, usually 8883 for TLS.</source>
        <translation>通常の TCP は 1883、TLS は通常 8883 です。</translation>
    </message>
    <message>
        <source>Use &amp;TLS, trusting the system&apos;s certificate authorities</source>
        <translation>&amp;TLS を使用 (システムの認証局を信頼)</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>ユーザー名(&amp;U):</translation>
    </message>
    <message>
        <source>Empty when the broker takes clients without a login.</source>
        <translation>ブローカーがログインなしで接続を受け付ける場合は空にします。</translation>
    </message>
    <message>
        <source>Pass&amp;word file:</source>
        <translation>パスワードファイル(&amp;W):</translation>
    </message>
    <message>
        <source>A file holding the password on its first line, readable by its owner only (chmod 600).</source>
        <translation>1 行目にパスワードを記したファイルで、所有者だけが読めるもの (chmod 600) です。</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Choose the password file.</source>
        <translation>パスワードファイルを選択します。</translation>
    </message>
    <message>
        <source>Topics</source>
        <translation>トピック</translation>
    </message>
    <message>
        <source>Topic p&amp;refix:</source>
        <translation>トピックの接頭辞(&amp;R):</translation>
    </message>
    <message>
        <source>&amp;Instrument:</source>
        <translation>装置(&amp;I):</translation>
    </message>
    <message>
        <source>Names this instrument on the broker; the host name unless set.</source>
        <translation>ブローカー上でのこの装置の名前です。未設定ならホスト名です。</translation>
    </message>
    <message>
        <source>Readings a &amp;second:</source>
        <translation>毎秒の測定値数(&amp;S):</translation>
    </message>
    <message>
        <source>Most readings published a second; 0 publishes every reading.</source>
        <translation>1 秒あたりに配信する測定値の上限です。0 ならすべて配信します。</translation>
    </message>
    <message>
        <source>Every reading</source>
        <translation>すべての測定値</translation>
    </message>
    <message>
        <source>T&amp;est connection</source>
        <translation>接続テスト(&amp;E)</translation>
    </message>
    <message>
        <source>Connect to the broker with these settings and say what happened.</source>
        <translation>この設定でブローカーに接続し、結果を表示します。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Topics: %1/status, %1/reading, %1/run, %1/film</source>
        <translation>トピック: %1/status、%1/reading、%1/run、%1/film</translation>
    </message>
    <message>
        <source>Not tried: %1.</source>
        <translation>試行していません: %1。</translation>
    </message>
    <message>
        <source>Connecting to %1:%2…</source>
        <translation>%1:%2 に接続中…</translation>
    </message>
    <message>
        <source>Not taken: %1.</source>
        <translation>受け付けられません: %1。</translation>
    </message>
    <message>
        <source>Password File</source>
        <translation>パスワードファイル</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>すべてのファイル (*)</translation>
    </message>
</context>
<context>
    <name>frmRuns</name>
    <message>
        <source>Runs</source>
        <translation>成膜記録</translation>
    </message>
    <message>
        <source>Runs – %1</source>
        <translation>成膜記録 – %1</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>成膜(&amp;R)</translation>
    </message>
    <message>
        <source>O&amp;verlay</source>
        <translation>重ね合わせ(&amp;V)</translation>
    </message>
    <message>
        <source>Words in film, material, operator or notes</source>
        <translation>膜、材料、作業者、メモに含まれる語</translation>
    </message>
    <message>
        <source>Film</source>
        <translation>膜</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>材料</translation>
    </message>
    <message>
        <source>&amp;From</source>
        <translation>開始(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;To</source>
        <translation>終了(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>検索(&amp;S)</translation>
    </message>
    <message>
        <source>Searc&amp;h:</source>
        <translation>検索(&amp;H):</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>開く(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Add to Overlay</source>
        <translation>重ね合わせに追加(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Delete…</source>
        <translation>削除(&amp;D)…</translation>
    </message>
    <message>
        <source>Export &amp;CSV…</source>
        <translation>CSV をエクスポート(&amp;C)…</translation>
    </message>
    <message>
        <source>Export Data &amp;Log…</source>
        <translation>データログをエクスポート(&amp;L)…</translation>
    </message>
    <message>
        <source>Co&amp;py</source>
        <translation>コピー(&amp;P)</translation>
    </message>
    <message>
        <source>Report…</source>
        <translation>レポート…</translation>
    </message>
    <message>
        <source>Pr&amp;int…</source>
        <translation>印刷(&amp;I)…</translation>
    </message>
    <message>
        <source>&amp;Keep Notes</source>
        <translation>メモを保存(&amp;K)</translation>
    </message>
    <message>
        <source>Op&amp;erator:</source>
        <translation>作業者(&amp;E):</translation>
    </message>
    <message>
        <source>&amp;Notes:</source>
        <translation>メモ(&amp;N):</translation>
    </message>
    <message>
        <source>The overlay shows %1 runs at most; %2 more were not added. Clear it or take runs out first.</source>
        <translation>重ね合わせに表示できる成膜は最大 %1 件です。残り %2 件は追加されませんでした。先にクリアするか成膜を外してください。</translation>
    </message>
    <message>
        <source>Delete this run and its readings from the archive?</source>
        <translation>この成膜とその測定値をアーカイブから削除しますか?</translation>
    </message>
    <message>
        <source>Delete these %1 runs and their readings from the archive?</source>
        <translation>これら %1 件の成膜とその測定値をアーカイブから削除しますか?</translation>
    </message>
    <message>
        <source>Export Run as CSV</source>
        <translation>成膜を CSV でエクスポート</translation>
    </message>
    <message>
        <source>Export Run as Data Log</source>
        <translation>成膜をデータログでエクスポート</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>CSV ファイル (*.csv);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Data logs (*.txt);;All files (*)</source>
        <translation>データログ (*.txt);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>The run could not be written to &quot;%1&quot;: %2</source>
        <translation>成膜を「%1」に書き込めませんでした: %2</translation>
    </message>
</context>
<context>
    <name>frmStatus</name>
    <message>
        <source>Loading</source>
        <translation>読み込み中</translation>
    </message>
</context>
<context>
    <name>frmSystem</name>
    <message>
        <source>System Parameters</source>
        <translation>システムパラメーター</translation>
    </message>
    <message>
        <source>Timebase</source>
        <translation>タイムベース</translation>
    </message>
    <message>
        <source>Min Frequency</source>
        <translation>最小周波数</translation>
    </message>
    <message>
        <source>Max Frequency</source>
        <translation>最大周波数</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>フィルター</translation>
    </message>
    <message>
        <source>Analog Out</source>
        <translation>アナログ出力</translation>
    </message>
    <message>
        <source>Analog output option settings.</source>
        <translation>アナログ出力オプションの設定です。</translation>
    </message>
    <message>
        <source>Min Rate</source>
        <translation>最小レート</translation>
    </message>
    <message>
        <source>Max Rate</source>
        <translation>最大レート</translation>
    </message>
    <message>
        <source>Min Thickness</source>
        <translation>最小膜厚</translation>
    </message>
    <message>
        <source>Max Thickness</source>
        <translation>最大膜厚</translation>
    </message>
    <message>
        <source>X Tooling</source>
        <translation>X ツーリング</translation>
    </message>
    <message>
        <source>Overall tooling factor for each sensor.</source>
        <translation>各センサーの全体ツーリング係数です。</translation>
    </message>
    <message>
        <source>Crystal 1</source>
        <translation>水晶 1</translation>
    </message>
    <message>
        <source>Crystal 2</source>
        <translation>水晶 2</translation>
    </message>
    <message>
        <source>Crystal 3</source>
        <translation>水晶 3</translation>
    </message>
    <message>
        <source>Crystal 4</source>
        <translation>水晶 4</translation>
    </message>
    <message>
        <source>Crystal 5</source>
        <translation>水晶 5</translation>
    </message>
    <message>
        <source>Crystal 6</source>
        <translation>水晶 6</translation>
    </message>
    <message>
        <source>Simulate Mode</source>
        <translation>シミュレーションモード</translation>
    </message>
    <message>
        <source>Enable/disable sensor simulation.</source>
        <translation>センサーのシミュレーションを有効/無効にします。</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Freq Display</source>
        <translation>周波数表示</translation>
    </message>
    <message>
        <source>Rate Resolution</source>
        <translation>レート分解能</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>低</translation>
    </message>
    <message>
        <source>High</source>
        <translation>高</translation>
    </message>
    <message>
        <source>Etch Mode</source>
        <translation>エッチングモード</translation>
    </message>
    <message>
        <source>Reverses thickness/rate sense.</source>
        <translation>膜厚/レートの符号を反転します。</translation>
    </message>
    <message>
        <source>&amp;Read</source>
        <translation>読み込み(&amp;R)</translation>
    </message>
    <message>
        <source>Read the Tamrix system parameters.</source>
        <translation>Tamrix のシステムパラメーターを読み込みます。</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>Send system parameters to the Tamrix.</source>
        <translation>システムパラメーターを Tamrix に送信します。</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>閉じる(&amp;C)</translation>
    </message>
    <message>
        <source>Close form.</source>
        <translation>ウィンドウを閉じます。</translation>
    </message>
</context>
<context>
    <name>tamrix::ReadoutBox</name>
    <message>
        <source>not current</source>
        <translation>最新ではありません</translation>
    </message>
</context>
<context>
    <name>tamrix::EventMarks</name>
    <message>
        <source>%1 s: %2</source>
        <translation>%1 秒: %2</translation>
    </message>
</context>
<context>
    <name>tamrix::RunChart</name>
    <message>
        <source>s</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 秒</translation>
    </message>
</context>
<context>
    <name>tamrix::RunListModel</name>
    <message>
        <source>Instrument</source>
        <translation>装置</translation>
    </message>
</context>
<context>
    <name>tamrix::RunView</name>
    <message>
        <source>Chart: %1</source>
        <translation>グラフ: %1</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>統計</translation>
    </message>
</context>
<context>
    <name>tamrix::UpDown</name>
    <message>
        <source>Up</source>
        <translation>上へ</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>下へ</translation>
    </message>
</context>
<context>
    <name>tamrix::frmAbout</name>
    <message>
        <source>About %1</source>
        <translation>%1 について</translation>
    </message>
    <message>
        <source>Settings: %1</source>
        <translation>設定: %1</translation>
    </message>
    <message>
        <source>Language: %1</source>
        <translation>言語: %1</translation>
    </message>
    <message>
        <source>Version: %1.%2%3</source>
        <translation>バージョン: %1.%2%3</translation>
    </message>
    <message>
        <source>Date: %1</source>
        <translation>日付: %1</translation>
    </message>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>現在システム情報を利用できません</translation>
    </message>
</context>
<context>
    <name>tamrix::frmDataLog</name>
    <message>
        <source>Start, hours</source>
        <translation>開始、時</translation>
    </message>
    <message>
        <source>Start, minutes</source>
        <translation>開始、分</translation>
    </message>
    <message>
        <source>Start, seconds</source>
        <translation>開始、秒</translation>
    </message>
    <message>
        <source>End, hours</source>
        <translation>終了、時</translation>
    </message>
    <message>
        <source>End, minutes</source>
        <translation>終了、分</translation>
    </message>
    <message>
        <source>End, seconds</source>
        <translation>終了、秒</translation>
    </message>
    <message>
        <source>Interval, minutes</source>
        <translation>間隔、分</translation>
    </message>
    <message>
        <source>Interval, seconds</source>
        <translation>間隔、秒</translation>
    </message>
</context>
<context>
    <name>tamrix::frmFilm</name>
    <message>
        <source>Time set point, minutes</source>
        <translation>時間設定値、分</translation>
    </message>
    <message>
        <source>Time set point, seconds</source>
        <translation>時間設定値、秒</translation>
    </message>
    <message>
        <source>Sensor %1</source>
        <translation>センサー %1</translation>
    </message>
    <message>
        <source>Films by material</source>
        <translation>材料別の膜</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>材料</translation>
    </message>
</context>
<context>
    <name>tamrix::frmMqtt</name>
    <message>
        <source>Choose the password file</source>
        <translation>パスワードファイルを選択</translation>
    </message>
</context>
<context>
    <name>tamrix::frmRuns</name>
    <message>
        <source>Runs</source>
        <translation>ラン</translation>
    </message>
    <message>
        <source>Film</source>
        <translation>膜</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>材料</translation>
    </message>
    <message>
        <source>From date</source>
        <translation>開始日</translation>
    </message>
    <message>
        <source>To date</source>
        <translation>終了日</translation>
    </message>
    <message>
        <source>La&amp;b</source>
        <translation>ラボ(&amp;B)</translation>
    </message>
    <message>
        <source>The runs of every instrument in the lab&apos;s database</source>
        <translation>ラボのデータベースにある全装置の成膜記録</translation>
    </message>
    <message>
        <source>The lab database did not answer within %1 s.</source>
        <translation>ラボのデータベースが %1 秒以内に応答しませんでした。</translation>
    </message>
    <message>
        <source>Reading the runs of the lab database…</source>
        <translation>ラボのデータベースから成膜記録を読み込んでいます…</translation>
    </message>
    <message numerus="yes">
        <source>%n run(s) of the lab database</source>
        <translation>
            <numerusform>ラボのデータベースの成膜記録 %n 件</numerusform>
        </translation>
    </message>
    <message>
        <source>Reading run %1 of %2 from the lab database…</source>
        <translation>%2 の成膜記録 %1 をラボのデータベースから読み込んでいます…</translation>
    </message>
    <message numerus="yes">
        <source>Run %1 of %2 from the lab database: %n reading(s)</source>
        <translation>
            <numerusform>ラボのデータベースから読み込んだ %2 の成膜記録 %1: 測定値 %n 件</numerusform>
        </translation>
    </message>
    <message>
        <source>The run archive of this computer is shown.</source>
        <translation>このコンピューターの成膜アーカイブを表示しています。</translation>
    </message>
</context>
<context>
    <name>tamrix::frmStatus</name>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
</TS>
