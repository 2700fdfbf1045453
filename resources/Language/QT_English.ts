<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>QMsgBox</name>
    <message>
        <source>提示</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>固件更新失败</source>
        <translation>Firmware update failed</translation>
    </message>
    <message>
        <source>固件更新成功</source>
        <translation>Firmware update completed</translation>
    </message>
    <message>
        <source>USB连接已断开</source>
        <translation>USB disconnected!</translation>
    </message>
    <message>
        <source>连接失败</source>
        <translation>Connection failure</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>DSP高音保护</source>
        <translation>High Pass Filter</translation>
    </message>
    <message>
        <source>取消 </source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>忽略</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>保护</source>
        <translation>Turn on</translation>
    </message>
    <message>
        <source>解除</source>
        <translation>Free</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>调用</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>一键静音</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>解除静音</source>
        <translation>Unmute</translation>
    </message>
</context>
</TS>