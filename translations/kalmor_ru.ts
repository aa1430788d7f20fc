<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>kalmor::BatchRows</name>
    <message>
        <source>row %1, column %2</source>
        <translation>строка %1, столбец %2</translation>
    </message>
    <message>
        <source>row %1</source>
        <translation>строка %1</translation>
    </message>
    <message>
        <source>the list is empty: its first row must name the lines</source>
        <translation>список пуст: его первая строка должна называть строки печати</translation>
    </message>
    <message>
        <source>%1: column &quot;%2&quot; is named twice</source>
        <translation>%1: столбец «%2» назван дважды</translation>
    </message>
    <message>
        <source>%1: unknown column &quot;%2&quot; (lines are upper.N, lower.N, centre.N; the name column is &quot;%3&quot;)</source>
        <translation>%1: неизвестный столбец «%2» (строки печати — upper.N, lower.N, centre.N; столбец имён — «%3»)</translation>
    </message>
    <message>
        <source>%1: %2 fields, the header names %3</source>
        <translation>%1: полей %2, а заголовок называет %3</translation>
    </message>
</context>
<context>
    <name>kalmor::CsvRows</name>
    <message>
        <source>the quoted field is never closed</source>
        <translation>поле в кавычках не закрыто</translation>
    </message>
    <message>
        <source>text after the closing quote</source>
        <translation>текст после закрывающей кавычки</translation>
    </message>
    <message>
        <source>a quote inside a field that does not start with one</source>
        <translation>кавычка внутри поля, которое начинается не с кавычки</translation>
    </message>
    <message>
        <source>the field is not UTF-8</source>
        <translation>поле не в кодировке UTF-8</translation>
    </message>
</context>
<context>
    <name>kalmor::LabelsFile</name>
    <message>
        <source>cannot move %1 aside to %2</source>
        <translation>не удалось переименовать %1 в %2, чтобы сохранить его</translation>
    </message>
    <message>
        <source>cannot remove %1</source>
        <translation>не удалось удалить %1</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>не удалось записать %1</translation>
    </message>
    <message>
        <source>%1 is not open</source>
        <translation>%1 не открыт</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>не удалось записать %1: %2</translation>
    </message>
    <message>
        <source>cannot rename %1 to %2</source>
        <translation>не удалось переименовать %1 в %2</translation>
    </message>
</context>
<context>
    <name>kalmor::LineTemplate</name>
    <message>
        <source>%1: character %2 is a line break or a control character (U+%3)</source>
        <translation>%1: символ %2 — перевод строки или управляющий символ (U+%3)</translation>
    </message>
    <message>
        <source>%1: character %2 &quot;%3&quot; is not in the line&apos;s charset %4</source>
        <translation>%1: символа %2 «%3» нет в кодировке строки %4</translation>
    </message>
</context>
<context>
    <name>kalmor::RenderCli</name>
    <message>
        <source>row %1: %2 is a symbolic link; it is left alone</source>
        <translation>строка %1: %2 — символическая ссылка, её не трогаем</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>не удалось прочитать %1: %2</translation>
    </message>
    <message>
        <source>cannot make the folder %1</source>
        <translation>не удалось создать папку %1</translation>
    </message>
    <message>
        <source>%1, left by an earlier run, is moved aside to %2</source>
        <translation>%1, оставшийся от прошлого запуска, переименован в %2</translation>
    </message>
    <message>
        <source>%1; the batch stops</source>
        <translation>%1; пакет остановлен</translation>
    </message>
    <message>
        <source>row %1: %2 is removed, its labels could not be written</source>
        <translation>строка %1: %2 удалён, его разметку не удалось записать</translation>
    </message>
    <message>
        <source>row %1: %2 is left without its labels</source>
        <translation>строка %1: %2 остался без разметки</translation>
    </message>
    <message>
        <source>stopped by %1 after %2 of %3 rows</source>
        <translation>остановлено сигналом %1 после %2 из %3 строк</translation>
    </message>
    <message>
        <source>cannot read design file %1: %2</source>
        <translation>не удалось прочитать файл параметров %1: %2</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>не удалось записать %1: %2</translation>
    </message>
    <message>
        <source>; see kalmor-render --help</source>
        <translation>; см. kalmor-render --help</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1: нужно значение</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>неизвестный параметр %1</translation>
    </message>
    <message>
        <source>more than one design file given (%1)</source>
        <translation>указано больше одного файла параметров (%1)</translation>
    </message>
    <message>
        <source>size %1 is not a whole number of pixels from %2 to %3</source>
        <translation>размер %1 — не целое число пикселей от %2 до %3</translation>
    </message>
    <message>
        <source>not a positive number of dots per inch</source>
        <translation>не положительное число точек на дюйм</translation>
    </message>
    <message>
        <source>the formats are png, bmp, jpg, svg and pdf</source>
        <translation>форматы: png, bmp, jpg, svg и pdf</translation>
    </message>
    <message>
        <source>give LINE=TEXT with LINE upper.N, lower.N (N 1..50) or centre.N</source>
        <translation>укажите СТРОКА=ТЕКСТ, где СТРОКА — upper.N, lower.N (N 1..50) или centre.N</translation>
    </message>
    <message>
        <source>give blur:LINES[:TOLERANCE] or inaccuracy:LINES[:TOLERANCE]</source>
        <translation>укажите blur:ЛИНИИ[:ДОПУСК] или inaccuracy:ЛИНИИ[:ДОПУСК]</translation>
    </message>
    <message>
        <source>LINES is 1..10000 (LOW..HIGH with --vary), TOLERANCE 1..20</source>
        <translation>ЛИНИИ — 1..10000 (ОТ..ДО с --vary), ДОПУСК — 1..20</translation>
    </message>
    <message>
        <source>give whole DEGREES -360..360 (LOW..HIGH with --vary), then :blur for a trail</source>
        <translation>укажите целые ГРАДУСЫ -360..360 (ОТ..ДО с --vary), затем :blur для размытого следа</translation>
    </message>
    <message>
        <source>give the ink as #RRGGBB</source>
        <translation>укажите цвет краски как #RRGGBB</translation>
    </message>
    <message>
        <source>the seed is a whole number from 0 to 4294967295</source>
        <translation>зерно — целое число от 0 до 4294967295</translation>
    </message>
    <message>
        <source>give 1 to 256 threads</source>
        <translation>укажите от 1 до 256 потоков</translation>
    </message>
    <message>
        <source>a batch writes into --out-dir, not -o</source>
        <translation>пакет пишет в --out-dir, а не в -o</translation>
    </message>
    <message>
        <source>no output file given (-o OUT, or --batch ROWS.csv --out-dir DIR)</source>
        <translation>не указан выходной файл (-o ФАЙЛ или --batch СТРОКИ.csv --out-dir ПАПКА)</translation>
    </message>
    <message>
        <source>--batch needs --out-dir DIR</source>
        <translation>для --batch нужен --out-dir ПАПКА</translation>
    </message>
    <message>
        <source>--out-dir belongs to --batch</source>
        <translation>--out-dir используется только с --batch</translation>
    </message>
    <message>
        <source>output %1 must end in .png, .bmp, .jpg, .svg or .pdf, or give --format</source>
        <translation>имя %1 должно оканчиваться на .png, .bmp, .jpg, .svg или .pdf, либо укажите --format</translation>
    </message>
    <message>
        <source>output %1 does not end in %2</source>
        <translation>имя %1 не оканчивается на %2</translation>
    </message>
    <message>
        <source>give --size or --dpi, not both</source>
        <translation>укажите --size или --dpi, но не оба</translation>
    </message>
    <message>
        <source>a range LOW..HIGH needs --vary</source>
        <translation>для диапазона ОТ..ДО нужен --vary</translation>
    </message>
    <message>
        <source>--wear and --rotate work on pixels: give png, bmp or jpg</source>
        <translation>--wear и --rotate работают с точками: укажите png, bmp или jpg</translation>
    </message>
    <message>
        <source>--labels gives pixel corners: give png, bmp or jpg</source>
        <translation>--labels даёт углы в точках: укажите png, bmp или jpg</translation>
    </message>
    <message>
        <source>%1 dpi gives %2 pixels for the %3 mm form; the size is %4 to %5 pixels</source>
        <translation>%1 точек на дюйм дают %2 пикселей для формы %3 мм; размер — от %4 до %5 пикселей</translation>
    </message>
    <message>
        <source>column %1 (%2)</source>
        <translation>столбец %1 (%2)</translation>
    </message>
    <message>
        <source>the design has no outline set (%1)</source>
        <translation>в проекте не установлена форма (%1)</translation>
    </message>
    <message>
        <source>the design&apos;s outline has no segments</source>
        <translation>у формы проекта нет отрезков</translation>
    </message>
    <message>
        <source>the background is transparent or white</source>
        <translation>фон — transparent (прозрачный) или white (белый)</translation>
    </message>
    <message>
        <source>only png keeps a transparent background</source>
        <translation>прозрачный фон сохраняет только png</translation>
    </message>
    <message>
        <source>%1 goes outside the image</source>
        <translation>%1 выходит за край изображения</translation>
    </message>
    <message>
        <source>%1 go outside the image</source>
        <translation>%1 выходят за край изображения</translation>
    </message>
    <message>
        <source>%1 goes outside the seal</source>
        <translation>%1 выходит за контур печати</translation>
    </message>
    <message>
        <source>%1 go outside the seal</source>
        <translation>%1 выходят за контур печати</translation>
    </message>
    <message>
        <source>cannot put the images of %1 on the disk: %2</source>
        <translation>не удалось сбросить на диск изображения в %1: %2</translation>
    </message>
    <message>
        <source>the start-up design</source>
        <translation>начальный макет</translation>
    </message>
    <message>
        <source>row %1</source>
        <translation>строка %1</translation>
    </message>
    <message>
        <source>%1 is %2 x %3 mm with its cut line and does not fit on a %4 x %5 mm sheet inside margins of %6 mm</source>
        <translation>%1 с линией реза занимает %2 x %3 мм и не помещается на лист %4 x %5 мм с полями %6 мм</translation>
    </message>
    <message>
        <source>give the sheet as A4, A3 or WIDTHxHEIGHT in millimetres, 10 to 2000</source>
        <translation>укажите лист как A4, A3 или ШИРИНАxВЫСОТА в миллиметрах, от 10 до 2000</translation>
    </message>
    <message>
        <source>give the shard as K/N with 1 &lt;= K &lt;= N</source>
        <translation>укажите часть как K/N, где 1 &lt;= K &lt;= N</translation>
    </message>
    <message>
        <source>%1 belongs to --plate</source>
        <translation>%1 относится к --plate</translation>
    </message>
    <message>
        <source>a plate is written to -o PLATE.svg or PLATE.pdf</source>
        <translation>лист пишется в -o PLATE.svg или PLATE.pdf</translation>
    </message>
    <message>
        <source>--shard splits a batch of images, not a plate</source>
        <translation>--shard делит пакет изображений, а не лист</translation>
    </message>
    <message>
        <source>a plate of a batch takes one design</source>
        <translation>лист из пакета строится по одному макету</translation>
    </message>
    <message>
        <source>--shard belongs to --batch</source>
        <translation>--shard относится к --batch</translation>
    </message>
    <message>
        <source>a plate is written as svg or pdf</source>
        <translation>лист пишется как svg или pdf</translation>
    </message>
    <message>
        <source>usage: kalmor-render [DESIGN.k80] (-o OUT | --batch ROWS.csv --out-dir DIR [--name-column COL])
         [--format png|bmp|jpg|svg|pdf] [--size PIXELS | --dpi D] [--set LINE=TEXT]...
         [--wear blur|inaccuracy:LINES[:TOLERANCE]] [--rotate DEG[:blur]] [--mirror] [--negative]
         [--ink #RRGGBB] [--background white|transparent] [--seed N] [--vary] [--labels FILE.jsonl]
         [--threads N] [--shard K/N] [-q]
       kalmor-render DESIGN.k80... (or DESIGN.k80 --batch ROWS.csv) --plate A4|A3|WxH -o PLATE.svg|pdf
         [--gap MM] [--margin MM] [--cut MM] [--no-mirror] [--negative] [--ink #RRGGBB] [--size PIXELS]</source>
        <translation>использование: kalmor-render [DESIGN.k80] (-o OUT | --batch ROWS.csv --out-dir DIR [--name-column COL])
         [--format png|bmp|jpg|svg|pdf] [--size PIXELS | --dpi D] [--set LINE=TEXT]...
         [--wear blur|inaccuracy:LINES[:TOLERANCE]] [--rotate DEG[:blur]] [--mirror] [--negative]
         [--ink #RRGGBB] [--background white|transparent] [--seed N] [--vary] [--labels FILE.jsonl]
         [--threads N] [--shard K/N] [-q]
       kalmor-render DESIGN.k80... (or DESIGN.k80 --batch ROWS.csv) --plate A4|A3|WxH -o PLATE.svg|pdf
         [--gap MM] [--margin MM] [--cut MM] [--no-mirror] [--negative] [--ink #RRGGBB] [--size PIXELS]</translation>
    </message>
    <message>
        <source>give 0 to %1 millimetres</source>
        <translation>укажите от 0 до %1 мм</translation>
    </message>
</context>
</TS>
